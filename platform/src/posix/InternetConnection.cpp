/*
 * Supplies a connection object that reports being connected already, succeeds at connecting and
 * does nothing on hanging up; the name passed in is ignored.
 */
#include "orva/platform/InternetConnection.h"

namespace orva::platform
{
namespace
{

class AlwaysConnected : public InternetConnection
{
public:
    bool wasConnected() const override { return true; }
    bool attemptConnect() override { return true; }
    bool canHangUp() const override { return false; }
    void hangUp() override {}
};

} // namespace

std::unique_ptr<InternetConnection> openInternetConnection(const std::string&)
{
    return std::make_unique<AlwaysConnected>();
}

} // namespace orva::platform
