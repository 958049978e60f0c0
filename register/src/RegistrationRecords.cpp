/*
 * Holds the fixed tables behind the wizard's answers and the lookup of a text field by name. A
 * record's name is its key elsewhere too: the store uses it as the registry value name and the
 * mail puts it at the start of the line, so a changed name loses touch with answers already saved.
 * The names share one registry key and must differ across all the tables, as "HMagazine" and
 * "Magazine" do.
 */
#include "orva/register/RegistrationRecords.h"

#include <algorithm>

namespace orva::registration
{

using namespace questions;

// Rows fill the struct members by position, so a member inserted in the middle shifts the values
// after it. Members left out take their defaults: a serial starts at 0 and as typed, a check box
// unchecked. The second number of a text field is its minimum length, 2 for "City" and 0 for the
// optional "State". Row order is also the order of saving and mailing. A row removed without
// lowering the array size in the header leaves a last record whose name is null.
RegistrationRecords::RegistrationRecords()
    : serials{{{2005, "SN1", "Serial Number 1:"},
               {2006, "SN2", "Serial Number 2:"},
               {2007, "SN3", "Serial Number 3:"},
               {2008, "SN4", "Serial Number 4:"}}},
      textFields{{{1003, 2, "Name", 1, "Name:", nullptr, {}},
                  {1004, 0, "Company", 1, "Company:", nullptr, {}},
                  {1005, 3, "Address1", 1, "Address:", nullptr, {}},
                  {1006, 0, "Address2", 1, "Address:", nullptr, {}},
                  {1007, 2, "City", 1, "City:", nullptr, {}},
                  {1008, 0, "State", 1, "State/Province:", nullptr, {}},
                  {1009, 3, "Zip", 1, "Zip/Postal Code:", nullptr, {}},
                  {1010, 0, "Country", 1, "Country:", nullptr, {}},
                  {1011, 0, "Phone", 1, "Telephone:", nullptr, {}},
                  {1012, 0, "Fax", 1, "Fax:", nullptr, {}},
                  {1013, 3, "EMail", 1, "E-Mail:", nullptr, {}},
                  {2000, 3, "DealerName", 2, "Dealer Name:", nullptr, {}},
                  {2001, 3, "DealerCity", 2, "City:", nullptr, {}},
                  {2002, 0, "DealerState", 2, "State/Province:", nullptr, {}},
                  {2003, 0, "DealerCountry", 2, "Country:", nullptr, {}},
                  {2004, 6, "PurchaseDate", 2, "Date of Purchase:", nullptr, {}},
                  {3005, 0, "Refer", 3, "Other:", heardAbout, {}},
                  {3015, 0, "Magazine", 3, "Other:", magazines, {}},
                  {3016, 0, "Software", 3, "", software, {}},
                  {3039, 0, "Purchase", 4, "Other:", purchase, {}},
                  {3048, 0, "NewFeatures", 4, "Other:", future, {}}}},
      checkBoxes{{{3000, "HFriend", "Friend", 3, heardAbout},
                  {3001, "HDealer", "Dealer", 3, heardAbout},
                  {3002, "HMagazine", "Magazine", 3, heardAbout},
                  {3003, "HNewsgroup", "Newsgroup", 3, heardAbout},
                  {3004, "HWebPage", "Web Page", 3, heardAbout},
                  {3010, "MEM", "Electronic Musican", 3, magazines},
                  {3011, "MMix", "Mix", 3, magazines},
                  {3012, "MKeyboard", "Keyboard", 3, magazines},
                  {3013, "MRecording", "Recording", 3, magazines},
                  {3014, "MEQ", "EQ", 3, magazines},
                  {3020, "UAuthor", "Authoring", 3, use},
                  {3021, "UBroadcast", "Broadcast", 3, use},
                  {3022, "UCDMaster", "CD Mastering", 3, use},
                  {3023, "ULivePerformance", "Live Performance", 3, use},
                  {3024, "UMusicComp", "Music Composition", 3, use},
                  {3025, "UProStudio", "Professional Recording Studio", 3, use},
                  {3026, "UProjectStudio", "Project Studio", 3, use},
                  {3027, "UVideoPost", "Video Post-production", 3, use},
                  {3030, "PBalanced", "Balanced I/O", 4, purchase},
                  {3031, "PPCI", "PCI", 4, purchase},
                  {3032, "P2MIDI", "2 MIDI Ports", 4, purchase},
                  {3033, "P24Bit", "24-bit", 4, purchase},
                  {3034, "P96kHz", "96 kHz", 4, purchase},
                  {3035, "PWindows95", "Windows 95", 4, purchase},
                  {3036, "PWindowsNT", "Windows NT", 4, purchase},
                  {3037, "PDECAlpha", "DEC Alpha", 4, purchase},
                  {3038, "PMultiCard", "Multicard", 4, purchase},
                  {3040, "NUSB", "USB", 4, future},
                  {3041, "N1394", "1394", 4, future},
                  {3042, "NMultiChannel", "Multi-Channel", 4, future},
                  {3043, "NEffects", "Effects", 4, future},
                  {3044, "NMacSupport", "Macintosh Support", 4, future},
                  {3045, "NRackMount", "Rack Mount", 4, future},
                  {3046, "NTRS", "1/4\" TRS Connectors", 4, future},
                  {3047, "NASIO", "ASIO", 4, future}}}
{
}

// Labels repeat ("City:" stands twice), so the search goes by name, and letter case counts. The
// result points into this object: writing through it changes the record, and it must not outlive
// the object. An unknown name gives null, and the mail and store code use the result directly, so
// the names they ask for have to stay in the table.
TextFieldRecord* RegistrationRecords::textField(const std::string& name)
{
    auto it =
        std::find_if(textFields.begin(), textFields.end(), [&](const auto& f) { return name == f.name; });
    return it != textFields.end() ? &*it : nullptr;
}

const TextFieldRecord* RegistrationRecords::textField(const std::string& name) const
{
    // Without the cast this call would choose the const overload again and never end. It relies on
    // the other overload writing nothing.
    return const_cast<RegistrationRecords*>(this)->textField(name);
}

} // namespace orva::registration
