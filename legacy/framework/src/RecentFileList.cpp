/*
 * Keeps a list of distinct paths, newest first and no longer than its capacity, and stores it in a
 * profile section as File1, File2 and so on.
 */
#include "orva/legacy/framework/RecentFileList.h"

#include <algorithm>

namespace orva::legacy
{
namespace
{

std::string entryName(int index)
{
    return "File" + std::to_string(index + 1);
}

} // namespace

RecentFileList::RecentFileList(int capacity) : size(std::max(0, capacity)) {}

void RecentFileList::add(const std::string& path)
{
    if (path.empty() || size == 0)
        return;
    // Erasing the path first turns a repeated add into a move to the front: with room for three,
    // a, b, c becomes c, a, b after adding c, and d, a, b after adding d instead.
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    files.insert(files.begin(), path);
    if (static_cast<int>(files.size()) > size)
        files.resize(static_cast<size_t>(size));
}

void RecentFileList::remove(int index)
{
    if (index >= 0 && index < static_cast<int>(files.size()))
        files.erase(files.begin() + index);
}

void RecentFileList::load(const Profile& profile)
{
    files.clear();
    for (int i = 0; i < size; ++i)
    {
        const std::string path = profile.getString(section, entryName(i), "");
        // Gaps and repeats in the stored entries are skipped, so later ones move up.
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    }
}

bool RecentFileList::save(Profile& profile) const
{
    bool written = true;
    for (int i = 0; i < size; ++i)
    {
        // The write stands before && so that one failure does not stop the remaining entries from
        // being written. Slots past the end are removed, or dropped files would come back at the
        // next load.
        if (i < static_cast<int>(files.size()))
            written = profile.writeString(section, entryName(i), files[static_cast<size_t>(i)]) && written;
        else
            profile.remove(section, entryName(i));
    }
    return written;
}

} // namespace orva::legacy
