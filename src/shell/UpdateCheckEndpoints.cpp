/*
 * Resolves each address from its environment variable, else the value built in, and derives the
 * update directory, download page, forum and mail links from it; an unset address stays empty for
 * callers to explain. Each call reads the environment again.
 */
#include "UpdateCheck.h"

#include <cstdlib>

// The addresses given when the program was configured (CMake cache variables of the same names);
// empty when none was given.
#ifndef RULIFORM_BUILT_UPDATE_URL
#define RULIFORM_BUILT_UPDATE_URL ""
#endif
#ifndef RULIFORM_BUILT_HOME_URL
#define RULIFORM_BUILT_HOME_URL ""
#endif
#ifndef RULIFORM_BUILT_FORUM_URL
#define RULIFORM_BUILT_FORUM_URL ""
#endif
#ifndef RULIFORM_BUILT_MAIL_ADDRESS
#define RULIFORM_BUILT_MAIL_ADDRESS ""
#endif

AnsiString ConfiguredAddress(const char* variable, const AnsiString& built) {
    const char* v = std::getenv(variable);
    // A variable that is set but empty counts as unset, so it cannot blank out a built address.
    return v && *v ? AnsiString(v) : built;
}

AnsiString UpdateDirectoryUrl() {
    AnsiString url = ConfiguredAddress("RULIFORM_UPDATE_URL", RULIFORM_BUILT_UPDATE_URL);
    // A directory given without its final slash gets one, so a file name such as version.txt can
    // be appended directly.
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

bool UpdateServerConfigured() {
    return !UpdateDirectoryUrl().empty();
}

AnsiString DownloadPageUrl() {
    const AnsiString folder = UpdateDirectoryUrl();
    return folder.empty() ? folder : folder + "index.html";
}

AnsiString HomePageUrl() {
    return ConfiguredAddress("RULIFORM_HOME_URL", RULIFORM_BUILT_HOME_URL);
}

AnsiString WebForumUrl() {
    const AnsiString script = ConfiguredAddress("RULIFORM_FORUM_URL", RULIFORM_BUILT_FORUM_URL);
    return script.empty() ? script : script + "?Ruliform=Ruliform";
}

AnsiString MailToUrl() {
    const AnsiString address = ConfiguredAddress("RULIFORM_MAIL_ADDRESS", RULIFORM_BUILT_MAIL_ADDRESS);
    return address.empty() ? address : "mailto:" + address;
}

AnsiString NoAddressMessage(const char* what, const char* variable) {
    return AnsiString(what) + "が設定されていません。\n" + "ビルド時の設定か環境変数 " + variable +
           " で指定してください。";
}
