#include "engine/scene/types/Schema.h"
#include "platform/ContactBook.h"
#include "platform/Files.h"
#include "social/SocialTypes.h"
#include "social/friends/Contacts.h"
#include "social/friends/MssageReceiver.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Two cards as a mail program writes them: folded lines, escapes, both styles of type, a group prefix, and a card with
/// nothing to suggest by.
constexpr const char* kBook =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "UID:ann-1\r\n"
    "FN:Ann Bounce\\, Jr.\r\n"
    "EMAIL;TYPE=INTERNET,HOME:Ann.Bounce@Example.com\r\n"
    "item1.EMAIL;type=work:ann@work.exam\r\n"
    " ple\r\n"
    "TEL;TYPE=cell:+1 555 0100\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\n"
    "VERSION:2.1\n"
    "FN:Bo\n"
    "TEL;HOME;VOICE:5550199\n"
    "END:VCARD\n"
    "BEGIN:VCARD\n"
    "VERSION:4.0\n"
    "NOTE:no way to reach\n"
    "END:VCARD\n";

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

TEST(ContactBookTest, ReadsNamesAddressesAndNumbersOfAVCardFile) {
    const ContactBook book = ContactBook::Parse(kBook);
    ASSERT_THAT(book.Cards(), SizeIs(2));
    const ContactBook::Card& ann = book.Cards()[0];
    EXPECT_EQ(ann.id, "ann-1");
    EXPECT_EQ(ann.name, "Ann Bounce, Jr.");
    ASSERT_THAT(ann.emails, SizeIs(2));
    EXPECT_EQ(ann.emails[0].value, "Ann.Bounce@Example.com");
    EXPECT_EQ(ann.emails[0].type, "internet,home");
    EXPECT_EQ(ann.emails[1].value, "ann@work.example");
    EXPECT_EQ(ann.emails[1].type, "work");
    ASSERT_THAT(ann.phones, SizeIs(1));
    EXPECT_EQ(ann.phones[0].value, "+1 555 0100");
    const ContactBook::Card& bo = book.Cards()[1];
    EXPECT_EQ(bo.id, "1");
    EXPECT_EQ(bo.phones[0].type, "home,voice");
    EXPECT_THAT(bo.emails, IsEmpty());

    // What the bridge hands over reads back as the card.
    const Contact contact = Contact::FromBytes(ContactBook::Record(ann));
    EXPECT_EQ(contact.Name, ann.name);
    EXPECT_EQ(contact.Emails[1].Address, "ann@work.example");
    EXPECT_EQ(contact.Phones[0].Type, "cell");
    EXPECT_FALSE(contact.PhotoTexture);
}

TEST(ContactBookTest, AMissingFileIsAnEmptyBook) {
    EXPECT_THAT(ContactBook::Load("/nonexistent/contacts.vcf").Cards(), IsEmpty());
}

TEST(ContactTest, ReadsTheBridgesRecordAndRefusesABrokenOne) {
    // Id "7", empty name, no photo, no phones, one e-mail "a@b" of type "", connection count 0.
    const std::vector<uint8_t> record = Bytes({1, 0, '7', 0, 0, 0, 0, 0, 0, 1, 0, 3, 0, 'a', '@', 'b', 0, 0, 0, 0});
    const Contact contact = Contact::FromBytes(record);
    EXPECT_EQ(contact.Id, "7");
    EXPECT_EQ(contact.Name, "");
    EXPECT_FALSE(contact.PhotoTexture);
    EXPECT_THAT(contact.Phones, IsEmpty());
    ASSERT_THAT(contact.Emails, SizeIs(1));
    EXPECT_EQ(contact.Emails[0].Address, "a@b");
    EXPECT_THAT(contact.Connections, IsEmpty());

    // A count below 1 is none; a photo that does not decode leaves an empty picture.
    const Contact odd = Contact::FromBytes(Bytes({0, 0, 0, 0, 2, 0, 'x', 'y', 0xff, 0xff, 0, 0, 0, 0}));
    ASSERT_TRUE(odd.PhotoTexture);
    EXPECT_TRUE(odd.PhotoTexture->IsEmpty());
    EXPECT_THAT(odd.Phones, IsEmpty());

    const std::vector<std::vector<uint8_t>> broken = {
        {},
        Bytes({1, 0, '7'}),                          // ends after the id
        Bytes({0xfe, 0xff}),                         // a negative length
        Bytes({0, 0, 0, 0, 9, 0, 1, 2}),             // a photo longer than the rest
        Bytes({0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 'x'}),  // two phones announced, half of one there
    };
    for (const auto& bytes : broken) {
        EXPECT_THROW(Contact::FromBytes(bytes), Contact::FormatError) << bytes.size() << " bytes";
    }
}

/// Answers as a plug-in would, or not at all.
class ScriptedBridge : public Contacts::Bridge {
public:
    std::vector<std::vector<uint8_t>> records;
    std::vector<std::string> announced;
    bool silent = false;
    bool fails = false;

    void LoadInformation(Node& receiver) override {
        ++loads;
        if (silent) return;
        for (const std::string& index : announced) receiver.Send("OnContactReady", index);
        if (fails) {
            receiver.Send("OnInitializeFail", std::string("permission denied"));
        } else {
            receiver.Send("OnInitializeDone", std::string());
        }
    }
    std::vector<uint8_t> GetContact(int index) override { return records.at(static_cast<size_t>(index)); }

    int loads = 0;
};

struct ContactsTest : WorldTest {
    ContactsTest() { RegisterSocialTypes(TypeRegistry::Current()); }

    /// What a load reported: "done", "failed: TEXT", or "" for nothing yet.
    std::string Load() {
        std::string outcome;
        Contacts::Current().LoadContactList([&] { outcome = "done"; },
                                            [&](const std::string& text) { outcome = "failed: " + text; });
        return outcome;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Contact& contact : Contacts::Current().ContactsList) names.push_back(contact.Name);
        return names;
    }
};

TEST_F(ContactsTest, WithoutAFileOrWithAnUnreadableOneThereAreNoContactsAtOnce) {
    EXPECT_EQ(Load(), "done");
    EXPECT_THAT(Names(), IsEmpty());

    for (const Files::Path& file : {dataFolder.Path() / "missing.vcf", dataFolder.Path()}) {
        platform.installation.Set("contactsFile", file.string());
        EXPECT_EQ(Load(), "done") << file;
        EXPECT_THAT(Names(), IsEmpty());
    }
}

TEST_F(ContactsTest, TheSettingsFileIsReadAtEachLoadWithoutDuplicates) {
    const Files::Path file = dataFolder.Path() / "book.vcf";
    Files::Replace(file, kBook);
    platform.installation.Set("contactsFile", file.string());
    EXPECT_EQ(Load(), "done");
    EXPECT_THAT(Names(), ElementsAre("Ann Bounce, Jr.", "Bo"));
    EXPECT_EQ(Load(), "done");
    EXPECT_THAT(Names(), ElementsAre("Ann Bounce, Jr.", "Bo"));
    EXPECT_THAT(Scenes::FindAll<MssageReceiver>(), SizeIs(1));
}

TEST_F(ContactsTest, TheReceiverPassesOnWhatTheBridgeSays) {
    auto bridge = std::make_shared<ScriptedBridge>();
    Contacts::Current().SetBridge(bridge);
    bridge->records = {ContactBook::Record({.id = "1", .name = "Cy"}), Bytes({5, 0, 'x'}),
                       ContactBook::Record({.id = "3", .name = "Di"})};
    // An empty index fetches nothing, a broken record is left out, and the others come in order.
    bridge->announced = {"", "0", "1", "2"};
    EXPECT_EQ(Load(), "done");
    EXPECT_THAT(Names(), ElementsAre("Cy", "Di"));

    bridge->fails = true;
    EXPECT_EQ(Load(), "failed: permission denied");

    // A silent bridge answers nobody; the next load takes over the callbacks.
    bridge->silent = true;
    bool first = false;
    Contacts::Current().LoadContactList([&] { first = true; });
    bridge->silent = false, bridge->fails = false;
    EXPECT_EQ(Load(), "done");
    EXPECT_FALSE(first);
    EXPECT_EQ(bridge->loads, 4);
}

}  // namespace
}  // namespace hoplark
