/*
 * Forwards SIGTERM to whatever handles SIGINT, by raising the second from the first's handler.
 */
#include "orva/desktop/QuitOnTerminate.h"

#ifndef _WIN32
#include <csignal>
#endif

namespace orva::desktop
{
#ifndef _WIN32
namespace
{

void raiseInterrupt(int)
{
    std::raise(SIGINT);
}

} // namespace
#endif

void quitOnTerminate()
{
#ifndef _WIN32
    std::signal(SIGTERM, raiseInterrupt);
#endif
}

} // namespace orva::desktop
