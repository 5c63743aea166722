#include "UiFixture.h"

namespace tarvex::test {

UiTest::~UiTest() {
    views.reset();
    DeleteClosedWindows();
}

void UiTest::WriteSettings(const std::map<std::string, std::string>& changes) {
    const std::map<std::string, std::string> defaults = {
        {"YourCall", "DL1ABC"},
        {"RunMode", "2"},
        {"InfoPattern", "*.inf"},
        {"ArchPattern", "*.a*;*.zip;*.exe"},
        {"SplitPattern", "*.7*;*.p*;*.err;*.cor"},
        {"MovedPath", dir / "archive"},
        {"Info2Message", "0"},
        {"KillInfo", "0"},
        {"KillUnDecoded", "0"},
        {"KillDecoded", "0"},
        {"MoveArchives", "0"},
        {"KillInfoTime", "7"},
        {"KillUnDecTime", "90"},
        {"KillDecodedTime", "3"},
    };
    auto value = [&](const std::string& key) {
        const auto changed = changes.find(key);
        return changed != changes.end() ? changed->second : defaults.at(key);
    };
    const std::pair<const char*, std::vector<const char*>> sections[] = {
        {"Options", {"YourCall", "RunMode"}},
        {"Files Options", {"InfoPattern", "ArchPattern", "SplitPattern", "MovedPath"}},
        {"Kill Options",
         {"Info2Message", "KillInfo", "KillUnDecoded", "KillDecoded", "MoveArchives"}},
        {"Kill Times", {"KillInfoTime", "KillUnDecTime", "KillDecodedTime"}},
    };
    std::string text;
    for (const auto& [section, keys] : sections) {
        text += std::string("[") + section + "]\r\n";
        for (const char* key : keys) text += std::string(key) + "=" + value(key) + "\r\n";
    }
    WriteFile(dir / "Tarvex.ini", text);
}

void UiTest::Start() {
    MakeFolder(dir / "7decode");
    MakeFolder(dir / "7plusold");
    MakeFolder(dir / "mail/receive");
    MakeFolder(dir / "archive");
    views = std::make_unique<ui::Views>(program);
    program.InitPaths(dir.path());
    // The window the user would be looking at: the setup dialog of a first run, else the main one.
    QWidget* setup = TopLevel("TARVUP");
    if (setup && setup->isVisible())
        Activate(setup);
    else if (MainWindow()->isVisible())
        Activate(MainWindow());
}

void UiTest::Activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void UiTest::DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* UiTest::TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name)) return widget;
    return nullptr;
}

void UiTest::DoubleClick(QWidget* widget, QPoint at) {
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace tarvex::test
