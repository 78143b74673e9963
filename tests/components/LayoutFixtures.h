/*
 * Keeps the broken layouts as plain data, each row pairing a text substitution with the refusal it
 * must bring about. The malformed-layout test starts every row from a new copy of the intact
 * layout, makes the substitution and compares the reader's message, so rows don't depend on one
 * another or on their order. They do depend on the layout's exact spelling, indentation and
 * numbers: an edit there can make a row's search text vanish or occur twice, and that row then
 * fails before anything is read. The tables have static lifetime, which lets the test hand out
 * pointers to their rows.
 */
#pragma once

// Malformed variants of the reader tests' own layout of TForm1
// (fixtures/TForm1.ui, read as the stored layout TFORM1), each made by
// replacing one piece of text that occurs exactly once in it, and the message
// the layout reader must give for it. Every form of the component layer reads
// layouts with the same reader, so every form must give these messages.
struct LayoutFixture {
    // Labels the row in the test's output and can be given on the command line to run that row
    // alone, so a new row needs a name that no other row has.
    const char* name;
    // Matched byte for byte, line breaks and leading spaces included. A row has a single search
    // text, so changing two values at once takes one that spans both: "empty rect at the smallest
    // x" searches from <x>480</x> through <width>168</width> and puts the unchanged <y>816</y>
    // back between them. A text that is too short risks a second match elsewhere in the layout,
    // and one that is too long ties the row to details it doesn't test.
    const char* find;
    // An empty text deletes the piece found, as "cut short" does with </ui>. To insert something,
    // the replacement repeats the text found and adds to it: "two values" finds
    // <string>Form1</string> and gives it back followed by <string>Form2</string>. Outside the XML
    // group the replacements keep tags balanced, so that the refusal concerns the layout's content
    // and not its syntax. "root of another kind" leaves </ui> without its start tag, yet expects
    // the complaint about the root, which therefore has to be made before the end tag is reached.
    const char* replace;
    // The full text of the EReadError in UTF-8, compared exactly unless messageIsPrefix is set. It
    // narrows from the stored layout's name to the object, or to the object and its property or
    // event, and then to the complaint, as in "Stored layout TFORM1: Button1.geometry: its rect
    // has a negative size". A fault of the layout as a whole, such as a field left empty, has no
    // object part. For a prefix the test also demands that more text follows, so the bare prefix
    // doesn't pass.
    const char* message;
    // The rest of the message is the XML reader's own, which differs between
    // platforms.
    bool messageIsPrefix = false;
};

// The whole element, from its indentation to the line break after its end tag, so that deleting it
// leaves well-formed XML in which only the field PaintBox1 goes unfilled. The raw string therefore
// starts with two spaces right after the parenthesis and ends with a newline. Its numbers must
// equal the layout's: if PaintBox1 is moved or resized there, this text has to follow, and so do
// the rows below that search for its x of 24, y of 9, width of 1204 or height of 799.
inline constexpr char kPaintBoxWidget[] = R"(  <widget class="TPaintBox" name="PaintBox1">
   <property name="geometry">
    <rect>
     <x>24</x>
     <y>9</y>
     <width>1204</width>
     <height>799</height>
    </rect>
   </property>
  </widget>
)";

// The rectangle rows pin both ways of reckoning the far edge. For y 2147482849 and height 799 the
// sum is 2147483648, one past the largest 32-bit value, though the last row inside, 2147483647,
// would fit. For x -2147483648 and width 0 the sum fits, but the last column, one less, falls
// below the smallest value. The colour rows use LibraryVersion because it is marked as data, so a
// colour may replace its string without a type complaint. A document type declaration is legal
// XML, yet its row expects the not well-formed message: the reader must refuse it under that same
// prefix.
inline constexpr LayoutFixture kMalformedLayouts[] = {
    // Classes and fields
    { "unknown class", R"(class="TPaintBox")", R"(class="TPaintBx")",
        "Stored layout TFORM1: PaintBox1: it is of the unknown class TPaintBx" },
    { "layout of another form class", "<class>TForm1</class>\n <widget", "<class>TForm2</class>\n <widget",
        "Stored layout TFORM1: it is the layout of TForm2, not of TForm1" },
    { "form widget of another class", R"(<widget class="TForm1")", R"(<widget class="TForm2")",
        "Stored layout TFORM1: Form1: it is the layout of TForm2, not of TForm1" },
    { "component without a field", R"(name="PaintBox1")", R"(name="PaintBox2")",
        "Stored layout TFORM1: PaintBox2: TForm1 has no published field PaintBox2 to hold it" },
    { "component the field cannot hold", R"(<widget class="TPaintBox")", R"(<widget class="TButton")",
        "Stored layout TFORM1: PaintBox1: TForm1's field PaintBox1 cannot hold a TButton" },
    { "field left empty", kPaintBoxWidget, "", "Stored layout TFORM1: TForm1's field PaintBox1 is not in the layout" },
    { "component inside a component", "<string>НАРИСОВАТЬ</string>\n   </property>",
        "<string>НАРИСОВАТЬ</string>\n   </property><widget class=\"TButton\" name=\"Button2\"/>",
        "Stored layout TFORM1: Button1: a TButton holds no other components" },
    { "unknown element", R"(<widget class="TPaintBox" name="PaintBox1">)",
        R"(<widget class="TPaintBox" name="PaintBox1"><layout class="QVBoxLayout"/>)",
        "Stored layout TFORM1: PaintBox1: it has an unknown element <layout>" },
    { "unknown attribute", R"(name="Button1">)", R"(name="Button1" hidden="true">)",
        "Stored layout TFORM1: Button1: <widget> has the unknown attribute hidden" },
    // Properties
    { "misspelt property", R"(<property name="text">)", R"(<property name="Captoin">)",
        "Stored layout TFORM1: Button1.Captoin: TButton has no such property" },
    { "property of the widget toolkit", R"(<property name="text">)", R"(<property name="flat">)",
        "Stored layout TFORM1: Button1.flat: TButton has no such property" },
    { "data not marked as data", R"(<property name="LibraryVersion" stdset="0">)",
        R"(<property name="LibraryVersion">)",
        "Stored layout TFORM1: Form1.LibraryVersion: TForm1 has no such property" },
    { "data that shadows a stored property", R"(<property name="text">)", R"(<property name="text" stdset="0">)",
        "Stored layout TFORM1: Button1.text: it is marked as data, yet it is a property of TButton" },
    { "data that shadows a toolkit property", R"(name="LibraryVersion" stdset="0")", R"(name="enabled" stdset="0")",
        "Stored layout TFORM1: Form1.enabled: it is marked as data, yet it is a property of TForm1" },
    { "data that shadows a control's toolkit property", "<string>НАРИСОВАТЬ</string>\n   </property>",
        "<string>НАРИСОВАТЬ</string>\n   </property><property name=\"toolTip\" stdset=\"0\"><string>Draw</string>"
        "</property>",
        "Stored layout TFORM1: Button1.toolTip: it is marked as data, yet it is a property of TButton" },
    { "stdset neither 0 nor 1", R"(name="LibraryVersion" stdset="0")", R"(name="LibraryVersion" stdset="no")",
        "Stored layout TFORM1: Form1.LibraryVersion: stdset is \"no\", neither 0 nor 1" },
    { "property stored twice", R"(<property name="windowTitle">)",
        R"(<property name="windowTitle"><string>Form2</string></property><property name="windowTitle">)",
        "Stored layout TFORM1: Form1.windowTitle: it is stored twice" },
    { "value of the wrong type", "<string>НАРИСОВАТЬ</string>", "<number>1</number>",
        "Stored layout TFORM1: Button1.text: it takes a string, not a number" },
    { "value of an unknown type", "<string>Form1</string>", "<bool>true</bool>",
        "Stored layout TFORM1: Form1.windowTitle: its value is of the unknown type <bool>" },
    { "property without a value", "<string>Form1</string>", "",
        "Stored layout TFORM1: Form1.windowTitle: it has no value" },
    { "two values", "<string>Form1</string>", "<string>Form1</string><string>Form2</string>",
        "Stored layout TFORM1: Form1.windowTitle: it has more than one value" },
    // Numbers and rectangles
    { "letter O for a zero", "<x>480</x>", "<x>48O</x>",
        "Stored layout TFORM1: Button1.geometry: x \"48O\" is not a whole number" },
    { "number with a space", "<y>9</y>", "<y> 9</y>",
        "Stored layout TFORM1: PaintBox1.geometry: y \" 9\" is not a whole number" },
    { "number with a plus sign", "<y>9</y>", "<y>+9</y>",
        "Stored layout TFORM1: PaintBox1.geometry: y \"+9\" is not a whole number" },
    { "empty number", "<height>64</height>", "<height></height>",
        "Stored layout TFORM1: Button1.geometry: height \"\" is not a whole number" },
    { "number beyond 32 bits", "<width>1204</width>", "<width>2147483648</width>",
        "Stored layout TFORM1: PaintBox1.geometry: width \"2147483648\" is out of range" },
    { "rect without a height", "<height>799</height>", "",
        "Stored layout TFORM1: PaintBox1.geometry: its rect has no <height>" },
    { "rect with a field twice", "<x>24</x>", "<x>24</x><x>25</x>",
        "Stored layout TFORM1: PaintBox1.geometry: its <x> is stored twice" },
    { "rect with an unknown field", "<x>24</x>", "<left>24</left>",
        "Stored layout TFORM1: PaintBox1.geometry: a rect has no <left>" },
    { "rect of negative size", "<width>168</width>", "<width>-168</width>",
        "Stored layout TFORM1: Button1.geometry: its rect has a negative size" },
    { "rect reaching past the largest x", "<x>480</x>", "<x>2147483647</x>",
        "Stored layout TFORM1: Button1.geometry: its rect reaches beyond the coordinates a window can have" },
    { "rect reaching past the largest y", "<y>9</y>", "<y>2147482849</y>",
        "Stored layout TFORM1: PaintBox1.geometry: its rect reaches beyond the coordinates a window can have" },
    { "empty rect at the smallest x", "<x>480</x>\n     <y>816</y>\n     <width>168</width>",
        "<x>-2147483648</x>\n     <y>816</y>\n     <width>0</width>",
        "Stored layout TFORM1: Button1.geometry: its rect reaches beyond the coordinates a window can have" },
    { "element inside a number", "<x>480</x>", "<x><b>480</b></x>",
        "Stored layout TFORM1: Button1.geometry: <b> stands where text belongs" },
    // Colours, kept as data
    { "colour component above 255", "<string>1.0.6.0</string>",
        "<color><red>256</red><green>0</green><blue>0</blue></color>",
        "Stored layout TFORM1: Form1.LibraryVersion: its red 256 is not from 0 to 255" },
    { "colour component below 0", "<string>1.0.6.0</string>",
        "<color><red>0</red><green>-1</green><blue>0</blue></color>",
        "Stored layout TFORM1: Form1.LibraryVersion: its green -1 is not from 0 to 255" },
    { "colour without blue", "<string>1.0.6.0</string>", "<color><red>0</red><green>0</green></color>",
        "Stored layout TFORM1: Form1.LibraryVersion: its color has no <blue>" },
    { "colour with a malformed alpha", "<string>1.0.6.0</string>",
        R"(<color alpha="0x80"><red>0</red><green>0</green><blue>0</blue></color>)",
        "Stored layout TFORM1: Form1.LibraryVersion: its alpha \"0x80\" is not a whole number from 0 to 255" },
    { "colour component not a number", "<string>1.0.6.0</string>",
        "<color><red>ff</red><green>0</green><blue>0</blue></color>",
        "Stored layout TFORM1: Form1.LibraryVersion: red \"ff\" is not a whole number" },
    // Events and handlers
    { "handler written with other parameters", "<slot>Button1Click(TObject*)</slot>", "<slot>Button1Click(int)</slot>",
        "Stored layout TFORM1: Button1.OnClick: the handler Button1Click takes (TObject*), not (int)" },
    { "event written with other parameters", "<signal>OnClick(TObject*)</signal>", "<signal>OnClick(int)</signal>",
        "Stored layout TFORM1: Button1.OnClick: the event passes (TObject*), not (int)" },
    { "event without parameters", "<signal>OnClick(TObject*)</signal>", "<signal>OnClick</signal>",
        "Stored layout TFORM1: Button1.OnClick: the event is not written as Name(parameters)" },
    { "unknown event", "<signal>OnClick(TObject*)</signal>", "<signal>OnClik(TObject*)</signal>",
        "Stored layout TFORM1: Button1.OnClik: TButton has no such event" },
    { "event of a class without events", "<sender>Button1</sender>", "<sender>PaintBox1</sender>",
        "Stored layout TFORM1: PaintBox1.OnClick: TPaintBox has no such event" },
    { "unknown sender", "<sender>Button1</sender>", "<sender>Button2</sender>",
        "Stored layout TFORM1: Button2.OnClick: there is no object named Button2" },
    { "unknown handler", "<slot>Button1Click(TObject*)</slot>", "<slot>Button1Clik(TObject*)</slot>",
        "Stored layout TFORM1: Button1.OnClick: TForm1 has no published handler Button1Clik" },
    { "handler of a component", "<receiver>Form1</receiver>", "<receiver>PaintBox1</receiver>",
        "Stored layout TFORM1: Button1.OnClick: its handler must be the form Form1's, not PaintBox1's" },
    { "event bound twice", "<connections>",
        "<connections><connection><sender>Button1</sender><signal>OnClick(TObject*)</signal><receiver>Form1</"
        "receiver><slot>Button1Click(TObject*)</slot></connection>",
        "Stored layout TFORM1: Button1.OnClick: the event is bound twice" },
    { "connection without a slot", "<slot>Button1Click(TObject*)</slot>", "",
        "Stored layout TFORM1: Button1: a connection has no <slot>" },
    { "unknown tab stop", "<tabstop>Button1</tabstop>", "<tabstop>Button9</tabstop>",
        "Stored layout TFORM1: its tab order names Button9, which is not in the layout" },
    // XML
    { "root of another kind", "<ui version=\"4.0\">", "<form version=\"4.0\">",
        "Stored layout TFORM1: it is not a form layout" },
    { "unknown top-level element", "<resources/>", "<includes/>",
        "Stored layout TFORM1: it has an unknown element <includes>" },
    { "mismatched end tag", "</ui>", "</uj>", "Stored layout TFORM1: it is not well-formed XML: ", true },
    { "cut short", "</ui>", "", "Stored layout TFORM1: it is not well-formed XML: ", true },
    { "document type declaration", "<ui version=\"4.0\">",
        "<!DOCTYPE ui [<!ENTITY v \"1.0.6.0\">]><ui version=\"4.0\">",
        "Stored layout TFORM1: it is not well-formed XML: ", true },
};
