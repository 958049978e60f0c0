#pragma once

// Two things of the desktop the toolkit does not offer: the warning beep and the num-lock state.

namespace orva::platform
{

void soundWarningBeep();
bool isNumLockOn();

} // namespace orva::platform
