/*
 * Has the X server keep a window's contents in a pixmap and reads that pixmap back as a QImage.
 * The constructor's order matters: the version is negotiated first, then the window is redirected,
 * and only a redirected window has a pixmap to name. From then on image() asks for the pixmap
 * alone, so it needs no living window. The connection is borrowed and must outlive the object,
 * whose destructor still sends requests on it.
 */
#include "KeptWindowContents.h"

#include "DriverSupport.h"

#include <xcb/composite.h>

#include <cstdlib>
#include <memory>

namespace {

// The oldest version with NameWindowPixmap.
constexpr std::uint32_t kCompositeMajor = 0;
constexpr std::uint32_t kCompositeMinor = 2;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB allocates replies and errors with malloc and leaves freeing them to the caller. A null reply
// gives an empty pointer, which the callers test for.
template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply)
{
    return { reply, &std::free };
}

// Waits for the server's answer, so a failure is reported at the request that caused it. The
// cookie must come from a _checked request; otherwise the error would go to the event queue.
void checked(xcb_connection_t* connection, xcb_void_cookie_t cookie, const char* what)
{
    if (auto error = owned(xcb_request_check(connection, cookie)))
        failTest(QStringLiteral("%1 failed with X error %2").arg(QLatin1String(what)).arg(error->error_code));
}

}

KeptWindowContents::KeptWindowContents(xcb_connection_t* connection, xcb_window_t window)
    : m_connection(connection)
    , m_window(window)
    , m_pixmap(xcb_generate_id(connection))
{
    // The id generated above names nothing on the server until the naming request below succeeds.
    const auto version = owned(xcb_composite_query_version_reply(
        connection, xcb_composite_query_version(connection, kCompositeMajor, kCompositeMinor), nullptr));
    // Version 0.1 is refused, while 0.2, 0.4 and any 1.x pass.
    if (!version || (version->major_version == 0 && version->minor_version < kCompositeMinor))
        failTest(QStringLiteral("the X server has no Composite extension 0.2"));
    // Automatic: the server still draws the window on the screen itself.
    checked(connection, xcb_composite_redirect_window_checked(connection, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC),
        "redirecting the window");
    checked(connection, xcb_composite_name_window_pixmap_checked(connection, window, m_pixmap),
        "naming the window's pixmap");
}

KeptWindowContents::~KeptWindowContents()
{
    // Gives up this connection's hold on the pixmap; the server discards the contents once nothing
    // else refers to them.
    xcb_free_pixmap(m_connection, m_pixmap);
    // A window that is gone has no redirection left to undo: the error that
    // says so is taken here, not left to the connection's event handling.
    std::free(xcb_request_check(m_connection,
        xcb_composite_unredirect_window_checked(m_connection, m_window, XCB_COMPOSITE_REDIRECT_AUTOMATIC)));
}

QImage KeptWindowContents::image() const
{
    const auto geometry
        = owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_pixmap), nullptr));
    if (!geometry)
        failTest(QStringLiteral("the window's kept pixmap is gone"));
    // The plane mask ~0U asks for all bits of each pixel.
    const auto contents = owned(xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_pixmap, 0, 0, geometry->width, geometry->height, ~0U),
        nullptr));
    const int width = geometry->width;
    const int height = geometry->height;
    // Computed in qsizetype and compared with the data's length, so rows of another layout are
    // refused: 1000 by 890 pixels must give exactly 3,560,000 bytes.
    const qsizetype bytesPerLine = qsizetype { width } * 4;
    // Xvfb's 24- and 32-bit depths are 32 bits a pixel in the machine's order.
    if (!contents || (contents->depth != 24 && contents->depth != 32)
        || xcb_get_image_data_length(contents.get()) != bytesPerLine * height)
        failTest(QStringLiteral("the window's kept contents cannot be read as 32-bit pixels"));
    // The view only borrows the reply's memory, which is freed on return, so the caller gets a
    // deep copy.
    const QImage view(xcb_get_image_data(contents.get()), width, height, bytesPerLine, QImage::Format_RGB32);
    return view.copy();
}
