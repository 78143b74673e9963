#pragma once

#include "ControlCanvas.h"
#include "TObject.h"

#include <concepts>
#include <type_traits>
#include <utility>

// What a form of the component layer (qt/, win32/, web/; a Cocoa one would
// be cocoa/) must provide, and what it may leave to this common part. ui/ and
// app/ see only what is written here.
//
// Headers of these names, in the form's own directory:
//
// - TForm.h: TForm, a TObject that can be made with no arguments: a
//   top-level window with a sizeable frame, a system menu and minimise and
//   maximise boxes, placed at its stored position, its stored size that of
//   its client area, its background the platform's window colour; where the
//   platform has no screen positions or frames (a web page), its client area
//   alone, of the stored size. TForm1 derives from it and adds nothing the
//   form must know of.
// - TButton.h: TButton, a TObject: a push button with the public member
//   TNotifyEvent OnClick, called with the button as its sender when it is
//   pressed by the pointer or, with the focus, by Space, Return or Enter.
//   It is the only control that takes the focus and is never a default or
//   cancel button. An error thrown by the handler reaches
//   TApplication::ShowException().
// - TPaintBox.h: TPaintBox, a TObject without a window of its own or the
//   focus, with TControlCanvas* Canvas(). Whenever the platform has it
//   repaint, it paints what its canvas has drawn, and the window's
//   background where nothing is drawn.
// - TControlCanvas.h: TControlCanvas, a final ControlCanvas (ControlCanvas.h
//   does the clipping, the rows, what is kept and the timed flush; the form
//   supplies the hooks there: its image, how a part reaches the screen, the
//   paint box's place and the client area's size), and the function
//   constexpr ControlCanvas::Pixel PixelColor(red, green, blue), the pixel
//   the form's image stores for a colour, and PixelColorOf(bgr), the same for
//   a colour with red in bits 0-7, green in 8-15 and blue in 16-23.
// - FormReader.h: FormReader::read(), which builds a form from its stored
//   layout with LayoutReader (LayoutReader.h), its XML read through the
//   form's LayoutXml (LayoutXml.h) and its components set through the form's
//   ComponentLayer over ComponentTable (ComponentTable.h), which names the
//   classes and properties once; the form names its classes there.
//
// And TApplication.cpp: the members TApplication.h declares, over the
// platform. Initialize() starts the platform and loads the icon MAINICON,
// CreateForm() finds a form's stored layout by its class name in capitals
// (through LoadLayout()), Run() shows the main form and runs the event loop
// until it closes, and an error from an event handler is shown by
// ShowException(). Where the platform runs the event loop itself once the
// program's start has returned (a browser's worker), Run() hands over to it
// and does not return. An error that stops the start-up is shown to the
// person as the program ends: where nothing reports an exception that leaves
// main() (a worker has no std::terminate() for it), LoadLayout() shows its
// own errors before it throws them on. The command line (CommandLine.h),
// publishing by name (Published.h), RequireDerivedFormResource and the
// exceptions (StoredLayout.h, Exceptions.h) are the common part's.
//
// The stored layout may keep, as data of a control, the texts a screen
// reader gives for it; the form shows them through the platform's
// accessibility, and the toolkit's own texts where there are none. Data must
// not shadow a property of the toolkit's: a form whose toolkit has no table of
// its properties refuses the names in kToolkitProperties (ComponentLayer.h).
inline constexpr char kAccessibleNameData[] = "AccessibleName";
inline constexpr char kAccessibleDescriptionData[] = "AccessibleDescription";

// In the form's CMakeLists.txt: the static library `components`, and the
// functions mandelbrot_add_stored_layout(target name file), which puts a
// stored layout where TApplication finds it, and
// mandelbrot_add_icon_resources(target directory files...), which puts the
// icon's images where Initialize() loads them from (nothing, where the
// Windows resource script is all it needs; beside a web page, which names
// them as its icons).
//
// The classes ui/ and app/ use, checked where the form's component table is
// built.
template <typename PaintBox>
using CanvasOf = std::remove_pointer_t<decltype(std::declval<PaintBox&>().Canvas())>;

template <typename PaintBox>
concept PaintBoxOfAForm = std::derived_from<PaintBox, TObject> && std::derived_from<CanvasOf<PaintBox>, ControlCanvas>;

template <typename Button>
concept ButtonOfAForm = std::derived_from<Button, TObject> && std::same_as<decltype(Button::OnClick), TNotifyEvent>;

template <typename Form>
concept WindowOfAForm = std::derived_from<Form, TObject> && std::default_initializable<Form>;

template <typename Form, typename Button, typename PaintBox>
concept FormOfTheComponentLayer = WindowOfAForm<Form> && ButtonOfAForm<Button> && PaintBoxOfAForm<PaintBox>;
