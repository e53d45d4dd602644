// Where the program asks for new releases and where its web links lead. Each address is a build
// option (a CMake cache variable) that the environment variable of the same name overrides; one
// that neither gives is empty, and what would use it says so instead of opening a dead address.
#pragma once

#include "winlib/Classes.h"

// The environment's value of variable when it is set and not empty, else the built one.
AnsiString ConfiguredAddress(const char* variable, const AnsiString& built);

// The update directory, ending in "/": RULIFORM_UPDATE_URL, or "".
AnsiString UpdateDirectoryUrl();
// True when an update directory is configured; the checks ask only then.
bool UpdateServerConfigured();
AnsiString DownloadPageUrl(); // the product's page in the update directory, or ""
AnsiString HomePageUrl();     // RULIFORM_HOME_URL, or ""
AnsiString WebForumUrl();     // RULIFORM_FORUM_URL (the forum script) with the product query, or ""
AnsiString MailToUrl();       // "mailto:" and RULIFORM_MAIL_ADDRESS, or ""

// What the user reads when the address of `what` was not configured: the variable that sets it.
AnsiString NoAddressMessage(const char* what, const char* variable);

// The release this program is.
constexpr int RunningMajor = 1, RunningMinor = 31, RunningFix = 0;
constexpr const char* RunningVersionText = "1.31";
