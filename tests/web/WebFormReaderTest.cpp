#include "DesignGeometry.h"
#include "Exceptions.h"
#include "FixtureForm.h"
#include "FixtureLayout.h"
#include "FormReader.h"
#include "LayoutFixtures.h"
#include "TButton.h"
#include "TPaintBox.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

// Lets a failure name the fixture rather than dump its bytes.
inline void PrintTo(const LayoutFixture& fixture, std::ostream* out) { *out << fixture.name; }

// The strict layout reader over expat, compiled to WebAssembly: the stored
// layout as the program's site holds it, which builds the form as designed;
// and the tests' own layout and each malformed variant of it, which must give
// the same message as on every other form of the component layer.
namespace {

std::string storedLayout()
{
    std::ifstream in(STORED_LAYOUT_FILE, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The reader's message, or nothing if it read the layout.
std::string readError(TForm& form, const PublishedClass& published, const std::string& layout)
{
    try {
        FormReader::read(form, published, layout, "TFORM1");
    } catch (const EReadError& error) {
        return error.what();
    }
    return {};
}

void expectPlacedAt(const TControl& control, const DesignRect& design)
{
    EXPECT_EQ(control.Bounds().Left, design.left);
    EXPECT_EQ(control.Bounds().Top, design.top);
    EXPECT_EQ(control.Bounds().Width(), design.width);
    EXPECT_EQ(control.Bounds().Height(), design.height);
}

TEST(WebFormReader, StoredLayoutBuildsTheForm)
{
    TForm1 form;
    ASSERT_EQ(readError(form, *Published<TForm1>(), storedLayout()), "");
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Caption(), "Form1");
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.PaintBox1, nullptr);
    EXPECT_EQ(form.Button1->Caption(), "НАРИСОВАТЬ");
    EXPECT_EQ(form.StoredText("LibraryVersion"), "1.0.6.0");
    EXPECT_EQ(form.ClientRect().Width(), kDesignForm.width);
    EXPECT_EQ(form.ClientRect().Height(), kDesignForm.height);
    expectPlacedAt(*form.Button1, kDesignButton);
    expectPlacedAt(*form.PaintBox1, kDesignPaintBox);
}

TEST(WebFormReader, FixtureLayoutReads)
{
    TFixtureForm form;
    ASSERT_EQ(readError(form, publishedAsTForm1<TFixtureForm>(), kFixtureLayout), "");
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.PaintBox1, nullptr);
    EXPECT_EQ(form.Button1->Caption(), "НАРИСОВАТЬ");
}

class MalformedLayout : public testing::TestWithParam<LayoutFixture> { };

TEST_P(MalformedLayout, IsRefusedWithItsMessage)
{
    const LayoutFixture& fixture = GetParam();
    std::string layout = kFixtureLayout;
    const auto at = layout.find(fixture.find);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(layout.find(fixture.find, at + 1), std::string::npos) << "the text to replace occurs more than once";
    layout.replace(at, std::string(fixture.find).size(), fixture.replace);
    TFixtureForm form;
    const std::string message = readError(form, publishedAsTForm1<TFixtureForm>(), layout);
    if (fixture.messageIsPrefix)
        EXPECT_TRUE(message.starts_with(fixture.message) && message.size() > std::string(fixture.message).size())
            << message;
    else
        EXPECT_EQ(message, fixture.message);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFixture, MalformedLayout, testing::ValuesIn(kMalformedLayouts), [](const auto& fixtureInfo) {
        std::string name;
        for (const char character : std::string(fixtureInfo.param.name))
            name += std::isalnum(static_cast<unsigned char>(character)) ? character : '_';
        return name + "_" + std::to_string(fixtureInfo.index);
    });

}
