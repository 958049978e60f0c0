#pragma once

// Windows: the simulated driver serves its devices as named pipes. When ORVA_DEVICE_PIPE_PREFIX
// names a place in the pipe namespace (`\\.\pipe\` for the driver's own names), the device
// `\\.\O2Mixer<n>` is the pipe `<prefix>O2Mixer<n>`; unset, the real driver's devices are opened.

#include <optional>
#include <string>

namespace orva::platform
{

inline constexpr const wchar_t* devicePipePrefixVariable = L"ORVA_DEVICE_PIPE_PREFIX";
inline constexpr const wchar_t* pipeNamespace = L"\\\\.\\pipe\\";

// The prefix the environment asks for; none when unset, or when it lies outside the pipe namespace
// (said once on standard error).
std::optional<std::wstring> devicePipePrefix();

// The pipe that stands for the device `name` ("\\.\O2Mixer<n>"), or none for any other name.
std::optional<std::wstring> devicePipeName(const std::wstring& name, const std::wstring& prefix);

} // namespace orva::platform
