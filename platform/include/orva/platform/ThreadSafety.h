#pragma once

// Annotations for clang's thread-safety analysis (-Wthread-safety): which mutex guards which data,
// and what a function takes, gives up or needs held. Other compilers see nothing.

#if defined(__clang__)
#define ORVA_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define ORVA_THREAD_ANNOTATION(x)
#endif

#define ORVA_CAPABILITY(name) ORVA_THREAD_ANNOTATION(capability(name))
#define ORVA_SCOPED_CAPABILITY ORVA_THREAD_ANNOTATION(scoped_lockable)
#define ORVA_GUARDED_BY(mutex) ORVA_THREAD_ANNOTATION(guarded_by(mutex))
#define ORVA_PT_GUARDED_BY(mutex) ORVA_THREAD_ANNOTATION(pt_guarded_by(mutex))
#define ORVA_ACQUIRE(...) ORVA_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define ORVA_RELEASE(...) ORVA_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define ORVA_REQUIRES(...) ORVA_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ORVA_EXCLUDES(...) ORVA_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
