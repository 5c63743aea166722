// SPDX-License-Identifier: GPL-3.0-or-later
// What Windows itself reads from the two programs' files: their icon, their version and their
// manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// The built program's path as the system names it. Under Wine the build tree's Unix path lies
// on the Z: drive, Wine's view of the Unix root.
std::wstring ProgramPath(const char* name) {
    const std::string folder =
        std::string(name) == "tarvex" ? "/bin/" : "/bin/" TARVEX_WINDOWS_FOLDER "/";
    std::string path = std::string(TARVEX_BINARY_DIR) + folder + name + ".exe";
    if (path.front() == '/') path = "Z:" + path;
    return std::wstring(path.begin(), path.end());
}

class ProgramResources : public ::testing::TestWithParam<const char*> {};

// Explorer, the taskbar and Alt+Tab take the first icon group: it must offer every size they
// ask for, and the system must make a working icon of the smallest and the largest.
TEST_P(ProgramResources, TheIconHasEverySizeTheShellAsksFor) {
    const std::wstring path = ProgramPath(GetParam());
    EXPECT_EQ(::ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1u);

    HMODULE file = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr) << ::GetLastError();
    HRSRC group = ::FindResourceW(file, L"IDI_ICON1", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<const BYTE*>(::LockResource(::LoadResource(file, group)));
    ASSERT_NE(directory, nullptr);
    // A group's entries: width, height, colours, reserved, planes, bits, size, id (14 bytes).
    const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const int width = directory[6 + 14 * i];
        sizes.push_back(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
    for (int size : {16, 256}) {
        const int id = ::LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, size, size,
                                                     LR_DEFAULTCOLOR);
        HRSRC image = ::FindResourceW(file, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
        ASSERT_NE(image, nullptr) << size;
        HICON icon = ::CreateIconFromResourceEx(
            static_cast<BYTE*>(::LockResource(::LoadResource(file, image))),
            ::SizeofResource(file, image), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ICONINFO info{};
        ASSERT_NE(icon, nullptr) << size;
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(icon);
    }
    ::FreeLibrary(file);
}

std::wstring VersionString(const std::vector<BYTE>& block, const wchar_t* key) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    if (!::VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

// What Explorer's properties show.
TEST_P(ProgramResources, TheVersionNamesTheProgramTheReleaseAndTheLicence) {
    const std::wstring path = ProgramPath(GetParam());
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u) << ::GetLastError();
    std::vector<BYTE> block(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
    EXPECT_EQ(VersionString(block, L"ProductName"), L"TARVEX");
    EXPECT_EQ(VersionString(block, L"ProductVersion"), L"3.30.beta");
    EXPECT_EQ(VersionString(block, L"FileVersion"), L"3.30.beta");
    const std::string name = GetParam();
    EXPECT_EQ(VersionString(block, L"OriginalFilename"),
              std::wstring(name.begin(), name.end()) + L".exe");
    EXPECT_NE(VersionString(block, L"LegalCopyright").find(L"GNU General Public License"),
              std::wstring::npos);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(30, 3));
}

// The manifest the system reads as it starts the program (resource 1 of RT_MANIFEST): paths
// longer than MAX_PATH, Qt's per-monitor scaling, Windows 10 and 11, the common controls of
// the system's look, and the user's own rights.
TEST_P(ProgramResources, TheManifestAsksForLongPathsPerMonitorScalingAndWindows10) {
    const std::wstring path = ProgramPath(GetParam());
    HMODULE file = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr) << ::GetLastError();
    HRSRC resource = ::FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(resource, nullptr) << "no manifest";
    const std::string manifest(
        static_cast<const char*>(::LockResource(::LoadResource(file, resource))),
        ::SizeofResource(file, resource));
    ::FreeLibrary(file);
    for (const char* entry :
         {">true</longPathAware>", ">PerMonitorV2</dpiAwareness>", ">true/pm</dpiAware>",
          "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
          "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "<requestedExecutionLevel level=\"asInvoker\""})
        EXPECT_NE(manifest.find(entry), std::string::npos) << entry << " is missing from\n"
                                                           << manifest;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramResources, ::testing::Values("tarvex", "tarvex-help"),
                         [](const auto& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
