#pragma once

// Element and attribute names of the mixer's scene files and the application version they carry.

namespace orva::scene
{

inline constexpr const char* applicationName = "Orva Mixer";
inline constexpr const char* applicationVersion = "2.00 Build 23i";

inline constexpr const char* sceneTag = "Scene";
inline constexpr const char* versionAttribute = "Version";
inline constexpr const char* adapterTag = "Adapter";
inline constexpr const char* cardAttribute = "Card";
inline constexpr const char* deviceIdAttribute = "DeviceID";
inline constexpr const char* nameAttribute = "Name";
inline constexpr const char* channelAttribute = "Channel";
inline constexpr const char* valueAttribute = "Value";

// Link masks of the three strip sections, as scene attributes and (with the adapter index
// appended) as settings keys.
inline constexpr const char* inputsLinkState = "InputsLinkState";
inline constexpr const char* playsLinkState = "PlaysLinkState";
inline constexpr const char* outputsLinkState = "OutputsLinkState";
inline constexpr const char* linkStateNames[] = {inputsLinkState, playsLinkState, outputsLinkState};

inline constexpr const char* sceneFilePattern = "*.oms";

} // namespace orva::scene
