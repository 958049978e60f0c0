#pragma once

// The most-recently-used file list of the File menu: newest first, no path twice, at most a fixed
// number of entries, kept in the profile section "Recent File List" as "File1", "File2", ...

#include "orva/legacy/framework/Profile.h"

#include <string>
#include <vector>

namespace orva::legacy
{

class RecentFileList
{
public:
    explicit RecentFileList(int capacity);

    void add(const std::string& path);
    void remove(int index);
    const std::vector<std::string>& entries() const { return files; }
    int capacity() const { return size; }

    void load(const Profile& profile);
    bool save(Profile& profile) const;

    static constexpr const char* section = "Recent File List";

private:
    int size;
    std::vector<std::string> files;
};

} // namespace orva::legacy
