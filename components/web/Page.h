#pragma once

#include "ControlCanvas.h"
#include "TRect.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TComponent;
class TControlCanvas;

// The page the program's worker runs for: its windowing system. The page
// makes an element for every component the worker tells it of and shows what
// the worker posts; it posts back the presses and the sizes the browser gives
// the elements, which the worker's event loop delivers between handlers.
// Components are known to the page by the number they enrol with.
class Page {
public:
    enum class Element { Button, PaintBox };

    static int enrol(TComponent& component);
    static void withdraw(int id);
    static TComponent* component(int id);

    static void createForm(int id);
    static void createControl(int id, int formId, Element element);
    static void setBounds(int id, const TRect& bounds);
    static void setText(int id, const std::string& text);
    static void setAccessibleTexts(int id, const std::string& name, const std::string& description);
    static void setTabOrder(int formId, const std::vector<int>& ids);
    static void show(int formId);
    // Shows rect of the image (its stride in pixels) at rect of the paint box.
    static void paint(int id, const TRect& rect, const ControlCanvas::Pixel* image, int stride);
    static void showError(const std::string& text);

    // A file that lies beside the program on the server, or nothing if the
    // server has none of that name.
    static std::optional<std::string> loadFile(const std::string& name);

    // The canvas shows what it has been asked to once the worker is back in
    // its event loop.
    static void schedulePaint(TControlCanvas& canvas);
    static void cancelPaint(TControlCanvas& canvas);
    // What the worker does once a message from the page has been handled.
    static void paintScheduled();
};
