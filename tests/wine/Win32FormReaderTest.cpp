/*
 * Feeds layout text to FormReader::read and checks either the form it builds or the message of the
 * EReadError it throws. Both outcomes pass through readError, so an empty string stands for a
 * layout that was read. The accepted layouts are then checked through the form's pointers,
 * captions and bounds, while each refused one is made by replacing a single passage of the fixture
 * layout.
 */
#include "DesignGeometry.h"
#include "Exceptions.h"
#include "FixtureForm.h"
#include "FixtureLayout.h"
#include "FormReader.h"
#include "LayoutFixtures.h"
#include "StoredLayout.h"
#include "TButton.h"
#include "TPaintBox.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <ostream>
#include <string>

// Lets a failure name the fixture rather than dump its bytes.
inline void PrintTo(const LayoutFixture& fixture, std::ostream* out) { *out << fixture.name; }

// The strict layout reader over XmlLite: the stored layout as the program
// holds it, which builds the window as designed; and the tests' own layout
// and each malformed variant of it, which must give the same message as on
// every other form of the component layer.
namespace {

// The reader's message, or nothing if it read the layout.
std::string readError(TForm& form, const PublishedClass& published, const std::string& layout)
{
    // Only EReadError becomes a message; an exception of another type leaves the helper and fails
    // the test.
    try {
        FormReader::read(form, published, layout, "TFORM1");
    } catch (const EReadError& error) {
        return error.what();
    }
    return {};
}

std::string caption(HWND window)
{
    wchar_t text[64] {};
    GetWindowTextW(window, text, 64);
    // The length -1 makes the conversion include the terminating null in its count, hence the - 1:
    // "Form1" gives 6 and keeps 5 bytes. At most 63 UTF-16 units arrive here, needing no more than
    // 3 bytes each, so 256 bytes always suffice.
    std::string utf8(256, '\0');
    utf8.resize(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), 256, nullptr, nullptr) - 1));
    return utf8;
}

void expectPlacedAt(const TControl& control, const DesignRect& design)
{
    EXPECT_EQ(control.Left(), design.left);
    EXPECT_EQ(control.Top(), design.top);
    EXPECT_EQ(control.Width(), design.width);
    EXPECT_EQ(control.Height(), design.height);
}

TEST(Win32FormReader, StoredLayoutBuildsTheForm)
{
    TForm1 form;
    // ASSERT rather than EXPECT, since the checks below dereference what the reader filled in.
    ASSERT_EQ(readError(form, *Published<TForm1>(), storedLayout()), "");
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(caption(form.Handle()), "Form1");
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.PaintBox1, nullptr);
    EXPECT_EQ(caption(form.Button1->Handle()), "НАРИСОВАТЬ");
    const StoredValue& version = form.Data().at("LibraryVersion");
    ASSERT_TRUE(std::holds_alternative<std::string>(version));
    EXPECT_EQ(std::get<std::string>(version), "1.0.6.0");
    RECT client;
    GetClientRect(form.Handle(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. The
    // design's size is that of the client area, but its left and top are compared with the outer
    // frame in screen coordinates.
    EXPECT_EQ(client.right, kDesignForm.width);
    EXPECT_EQ(client.bottom, kDesignForm.height);
    RECT frame;
    GetWindowRect(form.Handle(), &frame);
    EXPECT_EQ(frame.left, kDesignForm.left);
    EXPECT_EQ(frame.top, kDesignForm.top);
    expectPlacedAt(*form.Button1, kDesignButton);
    expectPlacedAt(*form.PaintBox1, kDesignPaintBox);
}

TEST(Win32FormReader, FixtureLayoutReads)
{
    TFixtureForm form;
    ASSERT_EQ(readError(form, publishedAsTForm1<TFixtureForm>(), kFixtureLayout), "");
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.PaintBox1, nullptr);
    EXPECT_EQ(caption(form.Button1->Handle()), "НАРИСОВАТЬ");
}

class MalformedLayout : public testing::TestWithParam<LayoutFixture> { };

TEST_P(MalformedLayout, IsRefusedWithItsMessage)
{
    const LayoutFixture& fixture = GetParam();
    std::string layout = kFixtureLayout;
    // The passage must occur exactly once, or the variant would not hold the one defect its
    // message belongs to. Searching again from at + 1 also finds an occurrence that overlaps the
    // first.
    const auto at = layout.find(fixture.find);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(layout.find(fixture.find, at + 1), std::string::npos) << "the text to replace occurs more than once";
    layout.replace(at, std::string(fixture.find).size(), fixture.replace);
    TFixtureForm form;
    const std::string message = readError(form, publishedAsTForm1<TFixtureForm>(), layout);
    // A prefix alone is not enough: the message must go on after it.
    if (fixture.messageIsPrefix)
        EXPECT_TRUE(message.starts_with(fixture.message) && message.size() > std::string(fixture.message).size())
            << message;
    else
        EXPECT_EQ(message, fixture.message);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFixture, MalformedLayout, testing::ValuesIn(kMalformedLayouts), [](const auto& fixtureInfo) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "a-b" and "a b" both turn into "a_b", so the index tells them apart.
        std::string name;
        for (const char character : std::string(fixtureInfo.param.name))
            name += std::isalnum(static_cast<unsigned char>(character)) ? character : '_';
        return name + "_" + std::to_string(fixtureInfo.index);
    });

}
