#pragma once

// The answers kept in the machine's registry under "Software\Orva\Registration", and the first-run
// defaults taken from the current user's setup and mail account settings.

#include "orva/platform/Registry.h"
#include "orva/register/RegistrationRecords.h"

#include <ctime>

namespace orva::registration
{

inline constexpr const char* registrationKey = "Software\\Orva\\Registration";
inline constexpr const char* successValue = "Success";

// Whether an earlier run sent the registration.
bool wasRegistered(const platform::Registry& registry);
bool markRegistered(platform::Registry& registry);

// Fills the records from the registration key; on a first run (no key) from the user's defaults,
// with today's date, given as local time, as the purchase date.
void loadRecords(const platform::Registry& registry, RegistrationRecords& records, const std::tm& today);

// Writes every record; false when the key cannot be created or written (nothing is kept then).
bool saveRecords(platform::Registry& registry, const RegistrationRecords& records);

} // namespace orva::registration
