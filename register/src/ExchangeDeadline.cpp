/*
 * Fixes the end at construction; clock is declared before end, so it is ready when end's
 * initialiser calls it.
 */
#include "orva/register/ExchangeDeadline.h"

#include <utility>

namespace orva::registration
{

ExchangeDeadline::ExchangeDeadline(std::chrono::milliseconds length, Clock c)
    : clock(std::move(c)), end(clock() + length)
{
}

} // namespace orva::registration
