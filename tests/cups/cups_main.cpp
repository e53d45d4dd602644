// Entry of the CUPS tests: starts a private cupsd with a cups-pdf queue and points this process
// at it (CUPS_SERVER) before Qt is up, runs the tests, stops the server.
#include "private_cups.h"
#include "winlib/test_printer_util.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

// A function-local static: built empty on the first call, then the one record shared by main,
// which fills it, and by every test.
PrivateCups& TheCups() {
    static PrivateCups cups;
    return cups;
}

namespace {

// Fills the record from the private cupsd script, or sets skipReason when that fails. mkdtemp
// replaces the template's XXXXXX in place, which is why it is given the string's own buffer.
void StartCups(PrivateCups& cups) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ruliform-cups-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        cups.skipReason = "cannot create a temporary folder";
        return;
    }
    cups.dir = tmpl;
    int status = -1;
    const std::string out = printertest::RunCommand(
        printertest::Quote(RULIFORM_PRIVATE_CUPSD) + " start " + printertest::Quote(cups.dir), &status);
    std::istringstream lines(out);
    std::string line, skip;
    while (std::getline(lines, line)) {
        // Gives the text after key only when the line starts with it (rfind at position 0);
        // otherwise it gives an empty string.
        auto value = [&](const char* key) {
            return line.rfind(key, 0) == 0 ? line.substr(std::strlen(key)) : "";
        };
        if (line.rfind("socket=", 0) == 0)
            cups.socket = value("socket=");
        else if (line.rfind("queue=", 0) == 0)
            cups.queue = value("queue=");
        else if (line.rfind("margins_queue=", 0) == 0)
            cups.marginsQueue = value("margins_queue=");
        else if (line.rfind("wide_margins_queue=", 0) == 0)
            cups.wideMarginsQueue = value("wide_margins_queue=");
        else if (line.rfind("borders_queue=", 0) == 0)
            cups.bordersQueue = value("borders_queue=");
        else if (line.rfind("borders_1200_queue=", 0) == 0)
            cups.borders1200Queue = value("borders_1200_queue=");
        else if (line.rfind("spare_queue=", 0) == 0)
            cups.spareQueue = value("spare_queue=");
        else if (line.rfind("ppd=", 0) == 0)
            cups.ppd = value("ppd=");
        else if (line.rfind("out=", 0) == 0)
            cups.outDir = value("out=");
        else if (line.rfind("skip: ", 0) == 0)
            skip += line.substr(6);
        else
            skip += "\n" + line;
    }
    // Every field must be filled and the script must exit 0. Otherwise the reason is the script's
    // own text, or for example "the private cupsd script failed (exit 1)". dir stays set either
    // way, so StopCups still stops the server and cleans up.
    if (status != 0 || cups.socket.empty() || cups.queue.empty() || cups.marginsQueue.empty() ||
        cups.wideMarginsQueue.empty() || cups.bordersQueue.empty() || cups.borders1200Queue.empty() ||
        cups.spareQueue.empty() || cups.ppd.empty() || cups.outDir.empty())
        cups.skipReason =
            skip.empty() ? "the private cupsd script failed (exit " + std::to_string(status) + ")" : skip;
    else
        setenv("CUPS_SERVER", cups.socket.c_str(), 1);
}

void StopCups(PrivateCups& cups) {
    // dir is empty only when mkdtemp failed, so there is nothing to stop or remove.
    if (cups.dir.empty()) return;
    printertest::RunCommand(printertest::Quote(RULIFORM_PRIVATE_CUPSD) + " stop " +
                            printertest::Quote(cups.dir));
    if (!std::getenv("RULIFORM_KEEP_CUPS")) {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing at exit.
        std::filesystem::remove_all(cups.dir, ec);
    } else {
        std::printf("private CUPS folder kept: %s\n", cups.dir.c_str());
    }
}

} // namespace

// Leaves the folder in place, so StartTheCupsAgain can restart on it with its queues as they were.
void StopTheCups() {
    PrivateCups& cups = TheCups();
    printertest::RunCommand(printertest::Quote(RULIFORM_PRIVATE_CUPSD) + " stop " +
                            printertest::Quote(cups.dir));
}

bool StartTheCupsAgain() {
    PrivateCups& cups = TheCups();
    // A socket left by the server that stopped would pass for the new one before it listens.
    std::error_code ec;
    // The error_code overload makes a missing socket no error.
    std::filesystem::remove(cups.socket, ec);
    int status = -1;
    printertest::RunCommand(
        printertest::Quote(RULIFORM_PRIVATE_CUPSD) + " start " + printertest::Quote(cups.dir), &status);
    return status == 0;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // An overwrite flag of 0 keeps any platform the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PrivateCups& cups = TheCups();
    StartCups(cups);
    // The tests still run when the server is missing.
    if (!cups.Running()) std::printf("CUPS tests skipped: %s\n", cups.skipReason.c_str());
    int rc = 0;
    {
        // The scope ends the QApplication before StopCups runs.
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    StopCups(cups);
    return rc;
}
