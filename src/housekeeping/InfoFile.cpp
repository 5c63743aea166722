// Turning a 7plus information file into a mail message.
#include "housekeeping/InfoFile.h"

#include "housekeeping/Housekeeping.h"
#include "platform/FileSystem.h"

namespace tarvex {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool Housekeeping::ConvertInfoFile(int index) {
    InfoLines.clear();
    const std::string name = SSFile1.Entry(index);
    bool written = false;
    if (!name.empty()) {
        // Held whole, however long: a message never carries a cut-off information file.
        const auto text = ReadRegularFile(JoinPath(SSFile1.Folder(), name));
        if (text) {
            InfoLines = SplitLines(*text);
            written = WriteInfoMessageFor(settings_.YourCall, name);
        }
    }
    windows_.ProcessPendingEvents();
    return written;
}

}  // namespace tarvex
