/*
 * Carries calls from the worker to the page as posted messages, each with a kind that tells the
 * page what to do. Components are named by number in both directions: enrol() hands the number
 * out, and component() turns one that comes back into the object. Posting does not wait for the
 * page; only loading a file blocks, until the server has answered. Canvases queue here for
 * painting, and paintScheduled() empties the queue.
 */
#include "Page.h"

#include "TControlCanvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <map>

// clang-format off
EM_JS(void, mandelbrot_page_create_form, (int id), {
    postMessage({ kind: 'createForm', id: id });
});
// A pointer means nothing outside the worker's memory, so strings are decoded before they are
// posted.
EM_JS(void, mandelbrot_page_create_control, (int id, int formId, const char* element), {
    postMessage({ kind: 'createControl', id: id, formId: formId, element: UTF8ToString(element) });
});
EM_JS(void, mandelbrot_page_set_bounds, (int id, int left, int top, int width, int height), {
    postMessage({ kind: 'bounds', id: id, left: left, top: top, width: width, height: height });
});
EM_JS(void, mandelbrot_page_set_text, (int id, const char* text), {
    postMessage({ kind: 'text', id: id, text: UTF8ToString(text) });
});
EM_JS(void, mandelbrot_page_set_accessible_texts, (int id, const char* name, const char* description), {
    postMessage({ kind: 'accessibleTexts', id: id, name: UTF8ToString(name), description: UTF8ToString(description) });
});
// Shifting by 2 turns the byte address into an index of 32-bit elements: address 4096 with a count
// of 3 reads elements 1024 to 1026. Array.from() copies them out, as posting the view itself would
// clone the whole heap behind it.
EM_JS(void, mandelbrot_page_set_tab_order, (int formId, const int* ids, int count), {
    postMessage({ kind: 'tabOrder', id: formId, ids: Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count)) });
});
EM_JS(void, mandelbrot_page_show, (int id), {
    postMessage({ kind: 'show', id: id });
});
EM_JS(void, mandelbrot_page_paint, (int id, int left, int top, int width, int height, const void* image, int stride), {
    // A copy of the rows, handed over to the page without another.
    const pixels = new Uint8ClampedArray(width * height * 4);
    for (let row = 0; row < height; ++row) {
        // The stride counts pixels of four bytes: with a stride of 800, row 2 starts 6400 bytes
        // in. The copied rows are packed without gaps, so at a width of 10 that row lands at byte
        // 80.
        const start = image + row * stride * 4;
        pixels.set(HEAPU8.subarray(start, start + width * 4), row * width * 4);
    }
    // When the worker flushed, on its own clock: the page may handle the
    // message much later.
    postMessage({ kind: 'paint', id: id, left: left, top: top, width: width, height: height, pixels: pixels,
        flushed: performance.now() }, [pixels.buffer]);
});
EM_JS(void, mandelbrot_page_show_error, (const char* text), {
    postMessage({ kind: 'error', text: UTF8ToString(text) });
});
// A worker may read a file synchronously; the answer is malloc'd, its size
// first, or null where the server has no such file.
EM_JS(void*, mandelbrot_page_load_file, (const char* name), {
    const request = new XMLHttpRequest();
    request.open('GET', UTF8ToString(name), false);
    request.responseType = 'arraybuffer';
    try {
        // A synchronous request throws when the network fails; that ends in the same null as an
        // answer other than 200.
        request.send();
    } catch (error) {
        return 0;
    }
    if (request.status !== 200)
        return 0;
    const bytes = new Uint8Array(request.response);
    const answer = _malloc(4 + bytes.length);
    HEAP32[answer >> 2] = bytes.length;
    HEAPU8.set(bytes, answer + 4);
    return answer;
});
// clang-format on

namespace {

// Built on first use, so enrolling does not depend on the order in which static objects are
// initialised. The map does not own the components.
std::map<int, TComponent*>& components()
{
    static std::map<int, TComponent*> enrolled;
    return enrolled;
}

// Holds bare pointers: a canvas must be taken out with cancelPaint() before it is destroyed, or
// paintScheduled() would call into a dead object.
std::vector<TControlCanvas*>& scheduled()
{
    static std::vector<TControlCanvas*> canvases;
    return canvases;
}

const char* elementName(Page::Element element) { return element == Page::Element::Button ? "button" : "paintBox"; }

}

// Numbers start at 1 and are not reused after withdraw(), so a late message for a component that
// has gone finds nothing rather than a newer component.
int Page::enrol(TComponent& component)
{
    static int lastId = 0;
    components()[++lastId] = &component;
    return lastId;
}

void Page::withdraw(int id) { components().erase(id); }

// Null for a number that is not enrolled; the message handlers then skip the component.
TComponent* Page::component(int id)
{
    const auto found = components().find(id);
    return found != components().end() ? found->second : nullptr;
}

void Page::createForm(int id) { mandelbrot_page_create_form(id); }

void Page::createControl(int id, int formId, Element element)
{
    mandelbrot_page_create_control(id, formId, elementName(element));
}

void Page::setBounds(int id, const TRect& bounds)
{
    mandelbrot_page_set_bounds(id, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void Page::setText(int id, const std::string& text) { mandelbrot_page_set_text(id, text.c_str()); }

void Page::setAccessibleTexts(int id, const std::string& name, const std::string& description)
{
    mandelbrot_page_set_accessible_texts(id, name.c_str(), description.c_str());
}

void Page::setTabOrder(int formId, const std::vector<int>& ids)
{
    mandelbrot_page_set_tab_order(formId, ids.data(), static_cast<int>(ids.size()));
}

void Page::show(int formId) { mandelbrot_page_show(formId); }

void Page::paint(int id, const TRect& rect, const ControlCanvas::Pixel* image, int stride)
{
    // The first pixel of the rectangle, counted in pixels: Top 2, Left 5 and a stride of 800 give
    // 2 * 800 + 5 = 1605.
    const ControlCanvas::Pixel* first = image + static_cast<std::ptrdiff_t>(rect.Top) * stride + rect.Left;
    mandelbrot_page_paint(id, rect.Left, rect.Top, rect.Width(), rect.Height(), first, stride);
}

void Page::showError(const std::string& text) { mandelbrot_page_show_error(text.c_str()); }

std::optional<std::string> Page::loadFile(const std::string& name)
{
    auto* answer = static_cast<char*>(mandelbrot_page_load_file(name.c_str()));
    if (answer == nullptr)
        return std::nullopt;
    // The block starts with its size, so contents with zero bytes in them survive, and an empty
    // file gives an empty string where a missing one gives nothing.
    int size = 0;
    std::copy_n(answer, sizeof size, reinterpret_cast<char*>(&size));
    std::string contents(answer + sizeof size, static_cast<std::size_t>(size));
    // The block was allocated on the JavaScript side for this caller, which has to release it.
    std::free(answer);
    return contents;
}

// A canvas already waiting is not queued again, so several requests within one handler lead to one
// PaintScheduled() call.
void Page::schedulePaint(TControlCanvas& canvas)
{
    if (std::find(scheduled().begin(), scheduled().end(), &canvas) == scheduled().end())
        scheduled().push_back(&canvas);
}

void Page::cancelPaint(TControlCanvas& canvas) { std::erase(scheduled(), &canvas); }

void Page::paintScheduled()
{
    std::vector<TControlCanvas*> canvases;
    // The queue is emptied before any canvas runs: one that schedules itself again while painting
    // joins the next round, and the vector being walked does not change underneath the loop.
    canvases.swap(scheduled());
    for (TControlCanvas* canvas : canvases)
        canvas->PaintScheduled();
}
