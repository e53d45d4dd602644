// The program entry: the application, its six windows in their order, the message loop.
#include "AboutUnit.h"
#include "FontCheck.h"
#include "ProgramIcon.h"
#include "SecondaryForms.h"
#include "Unit1.h"

int WinMain(int argc, char** argv) {
    try {
        InstallFaultHandlers();
        Application->Initialize(argc, argv);
        Application->SetMainFormOnTaskBar(false);
        Application->SetTitle("Ruliform");
        InstallProgramIcon();
        WarnWhenNoJapaneseFont();
        Application->CreateForm(Form1);
        Application->CreateForm(MojiPanel);
        Application->CreateForm(Form7);
        Application->CreateForm(Form6);
        Application->CreateForm(Form2);
        Application->CreateForm(AboutBox);
        Application->Run();
        // Reached only when Run returns normally; an exception thrown by it skips DestroyForms and
        // is shown by the handlers below.
        Application->DestroyForms();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    } catch (...) {
        // A thrown value of any other type is reported as an Exception with an empty message.
        Application->ShowException(Exception(""));
    }
    // The exit code is 0 even after an exception has been shown.
    return 0;
}
