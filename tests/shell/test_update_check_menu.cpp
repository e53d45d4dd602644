// The Help menu's update check and web links, against a server on the loopback address.
#include "MainWindowFixture.h"
#include "test_update_check_server.h"

#include "shell/UpdateCheck.h"
#include "winlib/Shell.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Each expected text is compared byte for byte with the shown message, so any change to the
// program's wording must be made here too. kCurrent names 1.31, the running version that every
// case in kMenuCases is measured against.
const char* const kCaption = "Ruliformアップデートチェック";
const char* const kNewer = "最新版があります\nダウンロードしますか？";
const char* const kBugFix = "バグ修正版があります\nダウンロードしますか？";
const char* const kCurrent = "最新バージョン1.31を利用しています";
const char* const kNoConnection = "インターネットに接続できません\n"
                                  "アップデートチェックをするにはインターネットに接続している必要があります\n"
                                  "接続を確認してください";

// SetUp and TearDown clear the recorded shell opens and shown messages, so each test sees only
// what its own clicks produced. Recording is switched off before the base fixture tears the window
// down.
class UpdateCheckMenu : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // From here on, shell opens are recorded so tests can check what a menu item would open.
        RecordShellOpens(true);
        RecordedShellOpens().clear();
        ShownMessages().clear();
    }
    void TearDown() override {
        RecordShellOpens(false);
        RecordedShellOpens().clear();
        MainWindowTest::TearDown();
    }
    // Scripts the button that the next message box returns. The parameterised test later checks
    // that ScriptedAnswerCount is 0, so an answer that nothing used shows that no box appeared.
    void AnswerBox(int button) {
        DialogAnswer a;
        a.Kind = DialogKind::MessageBox;
        a.Button = button;
        ScriptDialogAnswer(a);
    }
};

// One body served as the version file, paired with the kind and text of the single message it must
// produce. The name becomes the instance's suffix.
struct MenuCase {
    const char* name;
    std::string body;
    ShownMessageKind kind;
    const char* text; // the message shown
};

class UpdateCheckMenuCases : public UpdateCheckMenu, public ::testing::WithParamInterface<MenuCase> {};

// Serves the body on loopback, points RULIFORM_UPDATE_URL at that server and clicks the menu item.
// Exactly one message and exactly one request must follow.
TEST_P(UpdateCheckMenuCases, ShowsTheMessageTheFileCallsFor) {
    const MenuCase& c = GetParam();
    LoopbackHttpServer server(Serving(c.body));
    ScopedEnv env("RULIFORM_UPDATE_URL", server.BaseUrl());
    // Only an offer comes as a question box. Answering No must close it without opening anything,
    // which the check on RecordedShellOpens confirms.
    if (c.kind == ShownMessageKind::MessageBox) AnswerBox(IDNO);
    f->UpdateCheck1->Click();

    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Kind, c.kind);
    EXPECT_EQ(ShownMessages()[0].Text, c.text);
    if (c.kind == ShownMessageKind::MessageBox) {
        EXPECT_EQ(ShownMessages()[0].Caption, kCaption);
    }
    // The scripted No must have been used up, which proves the offer came as a box and not as a
    // plain message.
    EXPECT_EQ(ScriptedAnswerCount(), 0);
    EXPECT_TRUE(RecordedShellOpens().empty()); // a No, or no offer, opens nothing
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind(..., 0) == 0 is a prefix test: the request must begin with this GET line for
    // /ruliform/__version.txt over HTTP/1.1.
    EXPECT_EQ(server.Requests()[0].rfind("GET /ruliform/__version.txt HTTP/1.1\r\n", 0), 0u);
}

// Between them the cases spell out the rule. A major above 1 or a minor above 31 is newer, decided
// before the next line is read. Otherwise a third number above 0 calls for the bug-fix offer, and
// anything else is current. For example, 0.40.0 has major 0, which is not newer, but minor 40 is
// above 31, so it is an offer. A missing or unparsable needed number, an empty or HTML body, or a
// body far past the size limit shows the connection message.
const MenuCase kMenuCases[] = {
    {"Equal", VersionFile({"1", "31", "0"}), ShownMessageKind::Message, kCurrent},
    {"OlderMinor", VersionFile({"1", "30", "0"}), ShownMessageKind::Message, kCurrent},
    // Each number is compared with the running one alone: 1.30.9 has a fix above 0.
    {"OlderMinorWithAFix", VersionFile({"1", "30", "9"}), ShownMessageKind::MessageBox, kBugFix},
    {"OlderMajorIsStillNotNewer", VersionFile({"0", "31", "0"}), ShownMessageKind::Message, kCurrent},
    {"NewerMajorWithBadMinorUnread", VersionFile({"2", "abc"}), ShownMessageKind::MessageBox, kNewer},
    {"NewerMinorWithoutFixLine", VersionFile({"1", "32"}), ShownMessageKind::MessageBox, kNewer},
    {"EachTestOnItsOwn", VersionFile({"0", "40", "0"}), ShownMessageKind::MessageBox, kNewer},
    {"FixOnly", VersionFile({"1", "31", "1"}), ShownMessageKind::MessageBox, kBugFix},
    {"OlderMinorButNewerFix", VersionFile({"1", "0", "1"}), ShownMessageKind::MessageBox, kBugFix},
    {"LinesAfterTheFourthIgnored", VersionFile({"1", "31", "0", "junk"}), ShownMessageKind::Message,
     kCurrent},
    {"BareLineFeeds", "x\n1\n31\n2\n", ShownMessageKind::MessageBox, kBugFix},
    {"FixLineMissing", VersionFile({"1", "31"}), ShownMessageKind::Message, kNoConnection},
    {"NotANumber", VersionFile({"1", "31", "1.0"}), ShownMessageKind::Message, kNoConnection},
    {"EmptyBody", "", ShownMessageKind::Message, kNoConnection},
    {"HtmlPage", "<html><body>moved</body></html>", ShownMessageKind::Message, kNoConnection},
    // A version file that calls for an offer, but followed by far more than any version file holds.
    {"BodyBeyondTheLimit", VersionFile({"1", "31", "1"}) + std::string(70000, ' '), ShownMessageKind::Message,
     kNoConnection},
};
// The lambda names each instance after MenuCase::name. The names must stay valid gtest names:
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Bodies, UpdateCheckMenuCases, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 1.31.1 calls for the bug-fix offer. Yes opens index.html under the same base URL with
// SW_SHOWNORMAL, and the application must not be terminated by it.
TEST_F(UpdateCheckMenu, YesOpensTheDownloadPageAndTheProgramGoesOn) {
    LoopbackHttpServer server(Serving(VersionFile({"1", "31", "1"})));
    ScopedEnv env("RULIFORM_UPDATE_URL", server.BaseUrl());
    AnswerBox(IDYES);
    f->UpdateCheck1->Click();

    ASSERT_EQ(RecordedShellOpens().size(), 1u);
    EXPECT_EQ(RecordedShellOpens()[0].Operation, "open");
    EXPECT_EQ(RecordedShellOpens()[0].File, server.BaseUrl() + "index.html");
    EXPECT_EQ(RecordedShellOpens()[0].ShowCmd, SW_SHOWNORMAL);
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(UpdateCheckMenu, ANoServerShowsTheConnectionMessage) {
    // ClosedLoopbackPort supplies the port, and the connection failure must read as the
    // no-connection message.
    ScopedEnv env("RULIFORM_UPDATE_URL", "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/");
    f->UpdateCheck1->Click();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Kind, ShownMessageKind::Message);
    EXPECT_EQ(ShownMessages()[0].Text, kNoConnection);
    // The check can be asked again at once.
    f->UpdateCheck1->Click();
    // A second click gives a second message, so a failed check leaves nothing behind that blocks
    // the next one.
    EXPECT_EQ(ShownMessages().size(), 2u);
}

TEST_F(UpdateCheckMenu, AnHttpErrorOrARedirectIsAFailure) {
    // A body offering 9.0.0 must still fail under any of these statuses. The Location header is
    // sent with all three, so a redirect-following client would make a second request, which the
    // single-request check rules out.
    for (const char* status : {"404 Not Found", "500 Internal Server Error", "302 Found"}) {
        SCOPED_TRACE(status);
        ShownMessages().clear();
        LoopbackReply reply = Serving(VersionFile({"9", "0", "0"}));
        reply.Status = status;
        reply.Headers = "Location: http://127.0.0.1:1/elsewhere\r\n";
        LoopbackHttpServer server(reply);
        ScopedEnv env("RULIFORM_UPDATE_URL", server.BaseUrl());
        f->UpdateCheck1->Click();
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].Text, kNoConnection);
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

// CheckUpdate1 starts checked, and clicking it only flips the mark. No request is made and no
// message is shown, even though the server offers 2.0.0.
TEST_F(UpdateCheckMenu, TheOptionItemOnlyTogglesItsCheckMark) {
    LoopbackHttpServer server(Serving(VersionFile({"2", "0", "0"})));
    ScopedEnv env("RULIFORM_UPDATE_URL", server.BaseUrl());
    ASSERT_TRUE(f->CheckUpdate1->Checked());
    f->CheckUpdate1->Click();
    EXPECT_FALSE(f->CheckUpdate1->Checked());
    f->CheckUpdate1->Click();
    EXPECT_TRUE(f->CheckUpdate1->Checked());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(ShownMessages().empty());
}

// Each address comes from its environment variable. The forum address gets ?Ruliform=Ruliform
// appended and the mail address gets a mailto: prefix. All three open with SW_SHOW, unlike the
// download page's SW_SHOWNORMAL.
TEST_F(UpdateCheckMenu, TheWebLinksOpenTheirAddressesThroughTheShell) {
    ScopedEnv home("RULIFORM_HOME_URL", "http://127.0.0.1:9/home/");
    ScopedEnv forum("RULIFORM_FORUM_URL", "http://127.0.0.1:9/cgi-bin/wforum.cgi");
    ScopedEnv mail("RULIFORM_MAIL_ADDRESS", "someone@example.invalid");
    f->SiteJump1->Click();
    f->WebForum1->Click();
    f->MailTo1->Click();
    ASSERT_EQ(RecordedShellOpens().size(), 3u);
    const char* expected[] = {"http://127.0.0.1:9/home/",
                              "http://127.0.0.1:9/cgi-bin/wforum.cgi?Ruliform=Ruliform",
                              "mailto:someone@example.invalid"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RecordedShellOpens()[i].Operation, "open");
        EXPECT_EQ(RecordedShellOpens()[i].File, expected[i]);
        EXPECT_EQ(RecordedShellOpens()[i].ShowCmd, SW_SHOW);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

// Clears one environment variable for the life of the object.
class ScopedUnset {
  public:
    explicit ScopedUnset(const char* name) : name_(name) {
        // The old value is copied before unsetenv, since the pointer getenv returned may not
        // survive a change to the environment.
        if (const char* v = std::getenv(name)) old_ = v;
        ::unsetenv(name);
    }
    ~ScopedUnset() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object. The string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

// This build is configured without addresses (scripts/build gives none), so only the environment
// could supply them.
TEST_F(UpdateCheckMenu, WithoutAnAddressEachEntrySaysWhichIsMissingAndOpensNothing) {
    // All four variables are cleared together, so no item can fall back on another item's address.
    ScopedUnset u("RULIFORM_UPDATE_URL"), h("RULIFORM_HOME_URL"), w("RULIFORM_FORUM_URL"),
        m("RULIFORM_MAIL_ADDRESS");
    // Each item's message must begin with its own text and also name the variable that would
    // supply the address.
    const struct {
        TMenuItem* item;
        const char* variable;
        const char* what;
    } cases[] = {{f->SiteJump1, "RULIFORM_HOME_URL", "ホームページのアドレスが設定されていません"},
                 {f->WebForum1, "RULIFORM_FORUM_URL", "掲示板のアドレスが設定されていません"},
                 {f->MailTo1, "RULIFORM_MAIL_ADDRESS", "作者のメールアドレスが設定されていません"},
                 {f->UpdateCheck1, "RULIFORM_UPDATE_URL", "アップデートの確認先が設定されていません"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        ShownMessages().clear();
        c.item->Click();
        ASSERT_EQ(ShownMessages().size(), 1u);
        // rfind(..., 0) == 0 tests for a prefix, while the next check accepts the variable's name
        // anywhere in the message.
        EXPECT_EQ(ShownMessages()[0].Text.rfind(c.what, 0), 0u) << ShownMessages()[0].Text;
        EXPECT_NE(ShownMessages()[0].Text.find(c.variable), std::string::npos) << ShownMessages()[0].Text;
    }
    EXPECT_TRUE(RecordedShellOpens().empty());
}

// A non-empty environment value wins over the built address. An empty one falls back to the built
// address. With the variable unset and nothing built, the result is the empty string.
TEST(UpdateCheckAddresses, TheEnvironmentOverridesTheBuiltAddressAndAnEmptyOneDoesNot) {
    ScopedUnset none("RULIFORM_TEST_ADDRESS");
    EXPECT_EQ(ConfiguredAddress("RULIFORM_TEST_ADDRESS", "http://built.example/"), "http://built.example/");
    EXPECT_EQ(ConfiguredAddress("RULIFORM_TEST_ADDRESS", ""), "");
    {
        ScopedEnv set("RULIFORM_TEST_ADDRESS", "http://env.example/");
        EXPECT_EQ(ConfiguredAddress("RULIFORM_TEST_ADDRESS", "http://built.example/"), "http://env.example/");
    }
    ScopedEnv empty("RULIFORM_TEST_ADDRESS", "");
    EXPECT_EQ(ConfiguredAddress("RULIFORM_TEST_ADDRESS", "http://built.example/"), "http://built.example/");
}

} // namespace
