#include "orva/register/WizardPages.h"

#include "orva/card/SerialNumber.h"

#include <gtest/gtest.h>

namespace
{

using namespace orva::registration;
using orva::card::serialWord;

TEST(CardSerialNumberTest, WordsPrintAsTheirDigitsWithTheBatchCorrection)
{
    struct Case
    {
        uint32_t word;
        uint16_t productId;
        std::optional<uint32_t> expected;
    } cases[] = {
        {serialWord(0x28, 6, 33, 456), 0x28, 2806330456u},
        // The misnumbered batch: unit 1005 - 904 = 101 prints as 5101.
        {serialWord(0x24, 6, 24, 1005), 0x24, 2406245101u},
        {serialWord(0x24, 6, 24, 900), 0x24, 2406240900u},
        // Units after 1142 for product id 1, whatever the word says.
        {1234, 1, 11421234u},
        {12345, 1, 114212345u},
        {0xFFFF0000u | 17, 1, 11420017u},
        {0xFFFFFFFF, 1, 114265535u},
        // No serial number on the card.
        {0xFFFFFFFF, 0x28, std::nullopt},
        // A year of 16 or more uses the high bits.
        {serialWord(0x21, 18, 2, 7), 0x21, 2118020007u},
        // A hex letter in the model's digits ("0b06330456") leaves the word as it is.
        {serialWord(0x0B, 6, 33, 456), 0x0B, serialWord(0x0B, 6, 33, 456)},
        {serialWord(0x2A, 6, 33, 456), 0x2A, serialWord(0x2A, 6, 33, 456)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cardSerialNumber(c.word, c.productId), c.expected) << std::hex << c.word;
}

TEST(SerialFieldTest, TextsBothWays)
{
    EXPECT_EQ(serialFieldText(0), "");
    EXPECT_EQ(serialFieldText(12), "0012");
    EXPECT_EQ(serialFieldText(2806330456u), "2806330456");
    EXPECT_EQ(serialFieldValue("0012"), 12u);
    EXPECT_EQ(serialFieldValue("abc"), 0u);
    EXPECT_EQ(serialFieldValue(""), 0u);
    EXPECT_EQ(serialFieldValue("42x7"), 42u);
    EXPECT_EQ(serialFieldValue("4294967295"), 4294967295u);
    // Too large for 32 bits is no number, not another one modulo 2^32.
    EXPECT_EQ(serialFieldValue("4294967296"), 0u);
    EXPECT_EQ(serialFieldValue("4294967338"), 0u);
    EXPECT_EQ(serialFieldValue("00000000004711"), 4711u);
}

TEST(CommentsFilterTest, LineBreaksControlsAndAccentsBecomeBlanks)
{
    EXPECT_EQ(filteredComments("a\r\nb\tc"), "a  b c");
    // One blank per character outside ASCII, however many bytes it takes; a stray byte is one.
    EXPECT_EQ(filteredComments("caf\xc3\xa9!"), "caf !");
    EXPECT_EQ(filteredComments("\xe2\x82\xac\xf0\x9f\x8e\xb5\x80x"), "   x");
    EXPECT_EQ(filteredComments("~\x7f"), "~\x7f");
    EXPECT_EQ(filteredComments(std::string(3000, 'x')).size(), 2047u);
    std::string accents;
    for (int i = 0; i < 3000; ++i)
        accents += "\xc3\xa9";
    EXPECT_EQ(filteredComments(accents), std::string(2047, ' '));
}

TEST(ForwardProblemTest, TheFirstMissingFieldOfThePageIsNamed)
{
    RegistrationRecords records;
    EXPECT_EQ(forwardProblem(1, records)->message, "Name must be completed.");
    EXPECT_EQ(forwardProblem(1, records)->control, 1003);
    records.textField("Name")->value = "A";
    EXPECT_EQ(forwardProblem(1, records)->message, "Name must be completed.");
    // Two bytes of one accented letter are one character.
    records.textField("Name")->value = "\xc3\x89";
    EXPECT_EQ(forwardProblem(1, records)->message, "Name must be completed.");
    records.textField("Name")->value = "Al";
    EXPECT_EQ(forwardProblem(1, records)->message, "Address1 must be completed.");
    for (const char* f : {"Address1", "City", "Zip"})
        records.textField(f)->value = "xyz";
    records.textField("EMail")->value = "x@z";
    EXPECT_FALSE(forwardProblem(1, records));

    // Page 2 asks for the first serial number before any text field.
    EXPECT_EQ(forwardProblem(2, records)->message, "Serial Number must be completed");
    EXPECT_EQ(forwardProblem(2, records)->control, 2005);
    records.serials[0].value = 1;
    EXPECT_EQ(forwardProblem(2, records)->message, "DealerName must be completed.");
    // A card's number is never missing, even one that reads as 0.
    records.serials[0] = {records.serials[0].control, records.serials[0].name, records.serials[0].label, 0,
                          false};
    EXPECT_EQ(forwardProblem(2, records)->message, "DealerName must be completed.");
    for (const char* f : {"DealerName", "DealerCity"})
        records.textField(f)->value = "abc";
    records.textField("PurchaseDate")->value = "1/1/26";
    EXPECT_FALSE(forwardProblem(2, records));
    // The survey pages ask for nothing.
    EXPECT_FALSE(forwardProblem(3, RegistrationRecords()));
    EXPECT_FALSE(forwardProblem(4, RegistrationRecords()));
}

TEST(ForwardProblemTest, AnEMailThatIsNoAddressStaysOnItsPage)
{
    RegistrationRecords records;
    for (const char* f : {"Name", "Address1", "City", "Zip"})
        records.textField(f)->value = "xyz";
    const struct
    {
        const char* email;
        bool taken;
    } cases[] = {
        {"pat@example.org", true},
        {"p.a+t@[127.0.0.1]", true},
        {"pat@example.org> SIZE=1 BODY=8BITMIME", false},
        {"pat doe@example.org", false},
        {"<pat@example.org>", false},
        {"pat@example.org\tx", false},
        {"pat\x7f@example.org", false},
        {"pat", false},
        {"@example.org", false},
        {"pat@", false},
        {"pat@home@example.org", false},
    };
    for (const auto& c : cases)
    {
        records.textField("EMail")->value = c.email;
        const auto problem = forwardProblem(1, records);
        EXPECT_EQ(!problem, c.taken) << c.email;
        EXPECT_EQ(isMailAddress(c.email), c.taken) << c.email;
        if (problem)
        {
            EXPECT_EQ(problem->message, "EMail must be a valid address.") << c.email;
            EXPECT_EQ(problem->control, 1013) << c.email;
        }
    }
    // A missing field before it is named first.
    records.textField("City")->value = "";
    records.textField("EMail")->value = "pat";
    EXPECT_EQ(forwardProblem(1, records)->message, "City must be completed.");
}

TEST(WizardFlowTest, ButtonsMoveWithinTheFourPages)
{
    int page = 1;
    EXPECT_EQ(afterPage(page, buttonPrevious), WizardStep::ShowPage);
    EXPECT_EQ(page, 1);
    // One press more than needed from page 1 would already reach the limit; five presses go 2, 3,
    // 4, 4, 4.
    for (int i = 0; i < 5; ++i)
        afterPage(page, buttonNext);
    EXPECT_EQ(page, 4);
    EXPECT_EQ(afterPage(page, buttonRegister), WizardStep::Register);
    EXPECT_EQ(afterPage(page, buttonClose), WizardStep::Close);
    // An unknown result shows the same page again and leaves the number unchanged.
    EXPECT_EQ(afterPage(page, 77), WizardStep::ShowPage);
    EXPECT_EQ(page, 4);
}

} // namespace
