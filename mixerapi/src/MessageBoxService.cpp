/*
 * Keeps one process-wide pointer to the message service in use; while it is null, callers get a
 * function-local fallback that writes caption and text to standard error.
 */
#include "orva/mixerapi/MessageBoxService.h"

#include <cstdio>

namespace orva::mixerapi
{
namespace
{

MessageBoxService* installed = nullptr;

} // namespace

void StandardErrorMessageBox::show(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void installMessageBoxService(MessageBoxService* service)
{
    installed = service;
}

MessageBoxService& installedMessageBoxService()
{
    static StandardErrorMessageBox standardError;
    return installed != nullptr ? *installed : standardError;
}

} // namespace orva::mixerapi
