// The Help menu's web links: each hands an address to the desktop shell, or says that the
// address was not configured.
#include "UpdateCheck.h"
#include "Unit1.h"

#include "winlib/Dialogs.h"
#include "winlib/Shell.h"

namespace {

void OpenOrExplain(TForm1* form, const AnsiString& url, const char* what, const char* variable) {
    if (url.empty())
        ShowMessage(NoAddressMessage(what, variable));
    else
        ShellExecuteA(form, "open", url, "", "", SW_SHOW);
}

} // namespace

void TForm1::SiteJump1Click(TObject*) {
    OpenOrExplain(this, HomePageUrl(), "ホームページのアドレス", "RULIFORM_HOME_URL");
}

void TForm1::WebForum1Click(TObject*) {
    OpenOrExplain(this, WebForumUrl(), "掲示板のアドレス", "RULIFORM_FORUM_URL");
}

void TForm1::MailTo1Click(TObject*) {
    OpenOrExplain(this, MailToUrl(), "作者のメールアドレス", "RULIFORM_MAIL_ADDRESS");
}
