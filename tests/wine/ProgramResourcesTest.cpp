/*
 * Checks an .exe's version block, manifest and main icon against values fixed here or defined by
 * the build, plus the DPI awareness of the test process itself. main stores the program's path in
 * g_program before the tests run, and the helpers open that file anew for each test as data,
 * without starting it. The manifest goes from raw bytes through XmlLite into a flat list of
 * elements, which the tests filter by qualified name. Helpers that cannot read something return an
 * empty result, and the tests' own assertions turn that into a failure.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <ole2.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What Windows reads from the program's .exe before it runs a line of it:
// the version information that Properties and Task Manager show, and the
// manifest that decides the common controls, the privileges, the scaling
// and the compatibility Windows gives it. Read back through the system's
// own functions, as Windows reads them.
//   program_resources_tests PROGRAM.exe [GoogleTest's options]
namespace {

// Set once by main before RUN_ALL_TESTS and only read afterwards; the fixture and the resource
// readers depend on it.
std::wstring g_program;

// Widens char by char with no code page conversion, so the result is right only for ASCII text.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class ProgramResources : public testing::Test {
protected:
    // A string of the version information's U.S. English Unicode table.
    std::wstring versionString(const wchar_t* name) const
    {
        wchar_t* value = nullptr;
        UINT length = 0;
        // The table's name is the language 0409 followed by the code page 04B0, which is 1200 in
        // decimal, UTF-16.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        // On success value points into m_version and nothing has to be freed. A missing or empty
        // string becomes "(none)", which the tests for mere presence compare against.
        if (!VerQueryValueW(m_version.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
            return L"(none)";
        return value;
    }

    void SetUp() override
    {
        const DWORD size = GetFileVersionInfoSizeW(g_program.c_str(), nullptr);
        // A fatal failure in SetUp keeps the test body from running, so no test queries an empty
        // block.
        ASSERT_NE(size, 0u) << "no version information";
        m_version.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(g_program.c_str(), 0, size, m_version.data()));
    }

    // The raw version block. Pointers from VerQueryValueW lead into it, so it must not be resized
    // while one is in use.
    std::vector<char> m_version;
};

TEST_F(ProgramResources, VersionInformationNamesTheProgramAndTheProjectVersion)
{
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\" asks for the root block, the fixed binary part, as opposed to the strings
    // queried below.
    ASSERT_TRUE(VerQueryValueW(m_version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD major = MANDELBROT_VERSION_MAJOR, minor = MANDELBROT_VERSION_MINOR, patch = MANDELBROT_VERSION_PATCH;
    // Two 16-bit parts share each DWORD: version 1.2.3 gives 0x00010002 here and 0x00030000 in the
    // low half, whose fourth part must be zero.
    EXPECT_EQ(fixed->dwFileVersionMS, (major << 16) | minor);
    EXPECT_EQ(fixed->dwFileVersionLS, patch << 16);
    EXPECT_EQ(fixed->dwProductVersionMS, (major << 16) | minor);
    EXPECT_EQ(fixed->dwProductVersionLS, patch << 16);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // The mask tells which flag bits are valid; a bit set outside it does not count.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u)
        << "a release is neither a debug build nor a pre-release";

    EXPECT_EQ(versionString(L"ProductName"), L"Mandelbrot");
    EXPECT_EQ(versionString(L"FileDescription"), L"Mandelbrot");
    EXPECT_EQ(versionString(L"FileVersion"), wide(MANDELBROT_VERSION));
    EXPECT_EQ(versionString(L"ProductVersion"), wide(MANDELBROT_VERSION));
    EXPECT_EQ(versionString(L"OriginalFilename"), L"mandelbrot.exe");
    EXPECT_NE(versionString(L"CompanyName"), L"(none)");
    EXPECT_NE(versionString(L"LegalCopyright"), L"(none)");
}

// The manifest as XML: each element as its namespace and name, with its
// attributes and text, so that a setting in the wrong namespace, which
// Windows ignores, is missed here too.
struct Element {
    // The namespace URI, a "|" and the local name, the form that named() compares whole.
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::wstring text;
};

std::string manifestText()
{
    // Maps the file for its resources alone: none of its code runs and its imports are not loaded.
    const HMODULE module
        = LoadLibraryExW(g_program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr)
        return {};
    // In an .exe, manifest number 1 is the one Windows applies when it creates the process.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    std::string text;
    // The resource lies in the mapped module and has no terminator, so its length comes from
    // SizeofResource and the copy must be made before FreeLibrary.
    if (resource != nullptr)
        text.assign(
            static_cast<const char*>(LockResource(LoadResource(module, resource))), SizeofResource(module, resource));
    FreeLibrary(module);
    return text;
}

// Calls whichever getter is passed on the reader's present node. The characters belong to the
// reader and last only until it moves on, hence the copy.
std::wstring current(IXmlReader* reader, HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(LPCWSTR*, UINT*))
{
    LPCWSTR characters = nullptr;
    UINT length = 0;
    (reader->*get)(&characters, &length);
    return std::wstring(characters, length);
}

std::vector<Element> manifestElements(const std::string& text)
{
    std::vector<Element> elements;
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()));
    // The toolchain has no import library for XmlLite.
    using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
    // Searches the system folder alone, so an xmllite.dll elsewhere on the search path is not
    // picked up.
    const HMODULE xmlLite = LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto create = reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void*>(GetProcAddress(xmlLite, "CreateXmlReader")));
    IXmlReader* reader = nullptr;
    if (stream == nullptr || create == nullptr
        || FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader), nullptr)))
        return elements;
    reader->SetInput(stream);
    XmlNodeType type = XmlNodeType_None;
    // The elements not yet closed, innermost last. They are kept as indexes because push_back may
    // move the elements themselves.
    std::vector<std::size_t> open;
    // Read gives S_FALSE at the end of the input and an error code on malformed XML; either ends
    // the loop, keeping the elements read so far.
    while (reader->Read(&type) == S_OK) {
        if (type == XmlNodeType_Element) {
            Element element { current(reader, &IXmlReader::GetNamespaceUri) + L"|"
                    + current(reader, &IXmlReader::GetLocalName),
                {}, {} };
            // Asked before the move to the attributes, while the reader still stands on the
            // element. An element written as <a/> gets no end node, so pushing it on open would
            // misplace all later text.
            const bool empty = reader->IsEmptyElement();
            for (HRESULT more = reader->MoveToFirstAttribute(); more == S_OK; more = reader->MoveToNextAttribute())
                element.attributes.emplace_back(
                    current(reader, &IXmlReader::GetLocalName), current(reader, &IXmlReader::GetValue));
            elements.push_back(element);
            if (!empty)
                open.push_back(elements.size() - 1);
        } else if (type == XmlNodeType_Text && !open.empty()) {
            // Text is appended to the innermost open element, since comments or child elements can
            // split it into several nodes.
            elements[open.back()].text += current(reader, &IXmlReader::GetValue);
        } else if (type == XmlNodeType_EndElement && !open.empty()) {
            open.pop_back();
        }
    }
    reader->Release();
    stream->Release();
    return elements;
}

// An absent attribute and an empty one both give an empty string.
std::wstring attribute(const Element& element, const wchar_t* name)
{
    for (const auto& [key, value] : element.attributes)
        if (key == name)
            return value;
    return {};
}

std::vector<Element> named(const std::vector<Element>& elements, const std::wstring& name)
{
    std::vector<Element> found;
    for (const Element& element : elements)
        if (element.name == name)
            found.push_back(element);
    return found;
}

// Each prefix ends in the "|" of Element::name, so adding a local name completes the key.
constexpr wchar_t kAssembly1[] = L"urn:schemas-microsoft-com:asm.v1|";
constexpr wchar_t kAssembly3[] = L"urn:schemas-microsoft-com:asm.v3|";
constexpr wchar_t kCompatibility[] = L"urn:schemas-microsoft-com:compatibility.v1|";

TEST(ProgramManifest, AsksForCommonControls6AndTheInvokersPrivileges)
{
    const auto elements = manifestElements(manifestText());
    ASSERT_FALSE(elements.empty()) << "no manifest, or not XML";
    bool commonControls6 = false;
    // A manifest can hold several assemblyIdentity elements, such as the program's own and its
    // dependencies'; one that matches in all three attributes is enough.
    for (const Element& identity : named(elements, std::wstring(kAssembly1) + L"assemblyIdentity"))
        commonControls6 = commonControls6
            || (attribute(identity, L"name") == L"Microsoft.Windows.Common-Controls"
                && attribute(identity, L"version") == L"6.0.0.0"
                && attribute(identity, L"publicKeyToken") == L"6595b64144ccf1df");
    EXPECT_TRUE(commonControls6);
    const auto level = named(elements, std::wstring(kAssembly3) + L"requestedExecutionLevel");
    // Must be fatal, because front() on an empty list is undefined.
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(attribute(level.front(), L"level"), L"asInvoker");
    EXPECT_EQ(attribute(level.front(), L"uiAccess"), L"false");
}

TEST(ProgramManifest, DeclaresPerMonitorDpiAwarenessVersion2WithThePerMonitorFallback)
{
    const auto elements = manifestElements(manifestText());
    const auto awareness = named(elements, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings|dpiAwareness");
    ASSERT_EQ(awareness.size(), 1u);
    // Windows takes the first entry of the list that it knows, so the order matters.
    EXPECT_EQ(awareness.front().text, L"PerMonitorV2, PerMonitor");
    // Windows 8.1 and the first Windows 10 read only this one.
    const auto aware = named(elements, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings|dpiAware");
    ASSERT_EQ(aware.size(), 1u);
    EXPECT_EQ(aware.front().text, L"true/pm");
}

TEST(ProgramManifest, SupportsWindows7To11)
{
    const auto elements = manifestElements(manifestText());
    // A set, so neither the order nor a repetition of the entries matters.
    std::set<std::wstring> supported;
    for (const Element& os : named(elements, std::wstring(kCompatibility) + L"supportedOS"))
        supported.insert(attribute(os, L"Id"));
    const std::set<std::wstring> wanted {
        L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // Windows 7
        L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // Windows 8
        L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // Windows 8.1
        L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // Windows 10 and 11
    };
    // Equality also fails on an identifier beyond the four wanted.
    EXPECT_EQ(supported, wanted);
}

// This test carries the program's resources, its manifest among them: the
// system must make it aware of each monitor's DPI.
TEST(ProgramManifest, MakesTheProcessPerMonitorAware)
{
    using Context = HANDLE;
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Looked up at run time so that the test still starts, and skips itself, where user32 lacks
    // these functions.
    const auto threadContext = reinterpret_cast<Context(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awarenessOf = reinterpret_cast<int(WINAPI*)(Context)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    if (threadContext == nullptr || awarenessOf == nullptr)
        GTEST_SKIP() << "the system has no per-monitor DPI awareness";
    // Versions 1 and 2 of per-monitor awareness both give this value, so the test does not tell
    // them apart.
    constexpr int kPerMonitorAware = 2;
    EXPECT_EQ(awarenessOf(threadContext()), kPerMonitorAware);
}

}

// The sizes of the icon group MAINICON, each with its colour depth: a width
// of 0 in the group stands for 256.
std::vector<std::pair<int, int>> mainIconSizes()
{
    const HMODULE module
        = LoadLibraryExW(g_program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr)
        return {};
    std::vector<std::pair<int, int>> sizes;
    const HRSRC resource = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    const auto* group
        = resource != nullptr ? static_cast<const BYTE*>(LockResource(LoadResource(module, resource))) : nullptr;
    // The header is three 16-bit words, the last being the count at offset 4. An entry takes 14
    // bytes, not the 16 of an .ico file, because it ends in a 2-byte resource number instead of a
    // 4-byte file offset.
    constexpr std::size_t kHeaderBytes = 6;
    constexpr std::size_t kEntryBytes = 14;
    if (group != nullptr && SizeofResource(module, resource) >= kHeaderBytes) {
        const std::size_t count = group[4] | (group[5] << 8);
        // Stops at the resource's real size even if the count claims more: nine entries need 6 + 9
        // * 14 = 132 bytes.
        for (std::size_t n = 0; n < count && kHeaderBytes + (n + 1) * kEntryBytes <= SizeofResource(module, resource);
             ++n) {
            const BYTE* entry = group + kHeaderBytes + n * kEntryBytes;
            // Byte 0 is the width and bytes 6 and 7 the bits per pixel, low byte first: 0 and 32,
            // 0 give the pair (256, 32).
            sizes.emplace_back(entry[0] == 0 ? 256 : entry[0], entry[6] | (entry[7] << 8));
        }
    }
    FreeLibrary(module);
    // Orders by width, then depth, so the order in the file does not matter; duplicates stay.
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// Windows takes the icon of each size it shows without scaling another: the
// small icon at 100, 125, 150, 200 and 250 % (16, 20, 24, 32, 40), the large
// and the Explorer views' (32 to 256).
TEST(ProgramIcon, MainIconHoldsEverySizeWindowsShowsAt32BitsAPixel)
{
    // Must stay in ascending order to match the sorted result; a missing, extra or repeated size
    // fails the comparison.
    const std::vector<std::pair<int, int>> expected { { 16, 32 }, { 20, 32 }, { 24, 32 }, { 32, 32 }, { 40, 32 },
        { 48, 32 }, { 64, 32 }, { 128, 32 }, { 256, 32 } };
    EXPECT_EQ(mainIconSizes(), expected);
}

int main(int argc, char** argv)
{
    // Removes GoogleTest's own options from argv, so it must come before the count below is
    // checked.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: program_resources_tests PROGRAM.exe\n");
        return 2;
    }
    const std::string program = argv[1];
    g_program = wide(program);
    return RUN_ALL_TESTS();
}
