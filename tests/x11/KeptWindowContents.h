#pragma once

#include <QImage>

#include <xcb/xcb.h>

// What a window showed last, kept past its end: the X server keeps the
// window's contents in a pixmap of their own (Composite's redirection) and
// this connection holds on to that pixmap, which outlives the window. The
// window must be mapped and keep its size from here on; a new size gives it
// a new pixmap.
class KeptWindowContents {
public:
    KeptWindowContents(xcb_connection_t* connection, xcb_window_t window);
    ~KeptWindowContents();
    KeptWindowContents(const KeptWindowContents&) = delete;
    KeptWindowContents& operator=(const KeptWindowContents&) = delete;

    // The contents now, or as the window left them if it is gone.
    QImage image() const;

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    xcb_pixmap_t m_pixmap;
};
