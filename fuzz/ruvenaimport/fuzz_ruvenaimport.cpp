// A rules file chosen for import in the general scenario editor, as the editor's import reads it: the
// capability texts it must match, then the global, module and rule configurations. The editor has no device
// here, so a file matches only with empty capability texts and no scene is offered: the import reads the
// whole file and then refuses it.
#include "Editors/qivsconfigwidget.h"
#include "fuzzenv.h"

namespace {
QIvsConfigWidget* editor = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    // Lives as long as the process; made here so that what it keeps is not counted against an input.
    editor = new QIvsConfigWidget;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    editor->ImportConfiguration(FuzzEnv::WriteInput(QStringLiteral("rules.xml"), data, size));
    return 0;
}
