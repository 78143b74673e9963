// Draws the application icon, a small picture of the Mandelbrot set in the
// program's greens, at every size the build asks for: one PNG per size and a
// Windows .ico holding them all.

#include "PictureDefinition.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// An icon directory entry holds its side in one byte, 0 standing for 256.
constexpr int kLargestIconSide = 256;
// The picture's own iteration limit, escape test and shades, so that the
// icon looks like what the window draws.
constexpr int kIterationLimit = mandelbrot::kIterationLimit;
// Compared with the squared magnitude of z, which is what std::norm gives, so no square root is
// taken.
constexpr double kEscapeLimit = mandelbrot::kEscapeLimit;
constexpr int kShadeStep = static_cast<int>(mandelbrot::kShadeStep);
constexpr int kShadeModulus = static_cast<int>(mandelbrot::kShadeModulus);
// The square of the plane that the icon shows: real parts from -2.25 to 0.75, imaginary parts from
// -1.5 to 1.5.
constexpr double kLeft = -2.25;
constexpr double kTop = -1.5;
constexpr double kSpan = 3.0;
// Keeps the darkest shades visible on a small icon.
constexpr int kMinimumGreen = 64;
// The corners are rounded off, and left transparent.
constexpr double kCornerFraction = 0.18;

// Measures how far the pixel's centre lies outside the inner square left when a strip one radius
// wide is taken off each side. Beside a straight edge only one of dx and dy is above zero, and it
// is less than the radius, so the pixel passes; in a corner both count and the test is that of a
// circle. For size 100 the radius is 18: pixel (0, 0) has dx = dy = 17.5, and 612.5 > 324 leaves
// it out.
bool insideRoundedSquare(int x, int y, int size)
{
    const double radius = kCornerFraction * size;
    const auto distanceFromCore = [&](int position) {
        const double centre = position + 0.5;
        return std::max({ 0.0, radius - centre, centre - (size - radius) });
    };
    const double dx = distanceFromCore(x);
    const double dy = distanceFromCore(y);
    return dx * dx + dy * dy <= radius * radius;
}

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and the loop skips those outside the rounded
    // corners, so they get their transparency here.
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!insideRoundedSquare(x, y, size))
                continue;
            // The half samples each pixel at its centre. Imaginary parts grow downwards here,
            // which does not show, since the picture is symmetric about the real axis.
            const std::complex<double> c(kLeft + kSpan * (x + 0.5) / size, kTop + kSpan * (y + 0.5) / size);
            std::complex<double> z;
            int k = 0;
            // The test comes before the step, so k is the number of steps taken; a point whose k
            // reaches the limit is drawn white below.
            while (std::norm(z) < kEscapeLimit && k < kIterationLimit) {
                z = z * z + c;
                ++k;
            }
            const int green = std::max(kMinimumGreen, kShadeStep * k % kShadeModulus);
            image.setPixel(x, y, k == kIterationLimit ? qRgba(255, 255, 255, 255) : qRgba(0, green, 0, 255));
        }
    }
    return image;
}

// Encodes in memory, so that the same bytes can go into the .png file and into the .ico.
std::optional<QByteArray> png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

// Appends the lowest bytes of the value, lowest first, and drops the rest: 258 in two bytes goes
// out as 2, 1. At most four bytes may be asked for, since a shift by 32 or more is undefined for
// this type.
void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int n = 0; n < bytes; ++n)
        out.append(static_cast<char>((value >> (8 * n)) & 0xff));
}

struct Icon {
    int size = 0;
    QByteArray png;
};

// An icon directory whose entries are 32-bit PNG images.
QByteArray icoFile(const std::vector<Icon>& icons)
{
    constexpr int kHeaderBytes = 6;
    constexpr int kEntryBytes = 16;
    QByteArray out;
    putLittleEndian(out, 0, 2); // reserved
    putLittleEndian(out, 1, 2); // type: icon
    putLittleEndian(out, static_cast<std::uint32_t>(icons.size()), 2);
    // The first image starts right after the header and all the entries: with three icons, at 6 +
    // 16 * 3 = 54. Each entry then moves the offset on by its image's length, so the images have
    // to be appended in the order of their entries.
    auto offset = static_cast<std::uint32_t>(kHeaderBytes + kEntryBytes * icons.size());
    for (const auto& icon : icons) {
        const auto side = static_cast<std::uint32_t>(icon.size == kLargestIconSide ? 0 : icon.size);
        putLittleEndian(out, side, 1);
        putLittleEndian(out, side, 1);
        putLittleEndian(out, 0, 1);  // no palette
        putLittleEndian(out, 0, 1);  // reserved
        putLittleEndian(out, 1, 2);  // planes
        putLittleEndian(out, 32, 2); // bits per pixel
        putLittleEndian(out, static_cast<std::uint32_t>(icon.png.size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(icon.png.size());
    }
    for (const auto& icon : icons)
        out.append(icon.png);
    return out;
}

// A short write counts as a failure. The flush is made here because an error that shows only when
// buffered bytes are written would go unreported in the destructor.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "icon_maker: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

// The upper bound keeps the side within what an icon entry's single byte can express. Text that is
// no number ends the program here, so a caller only gets back a usable size.
int parseSize(const QString& argument)
{
    bool isNumber = false;
    const int size = argument.toInt(&isNumber);
    if (!isNumber || size < 1 || size > kLargestIconSide)
        fail(QStringLiteral("an icon size must be a whole number from 1 to %1, not \"%2\"")
                 .arg(kLargestIconSide)
                 .arg(argument));
    return size;
}

}

// Each size is drawn, encoded and written before the next is parsed, so a bad size late in the
// list ends the run with the earlier PNGs on disk and the .ico not yet written. A size given twice
// overwrites its PNG and gets two entries in the .ico.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PNG_DIRECTORY ICO_FILE SIZE...\n", argv[0]);
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    const QString icoPath = QString::fromLocal8Bit(argv[2]);
    std::vector<Icon> icons;
    for (int n = 3; n < argc; ++n) {
        const int size = parseSize(QString::fromLocal8Bit(argv[n]));
        const auto encoded = png(drawIcon(size));
        if (!encoded)
            fail(QStringLiteral("could not encode the %1 pixel icon as PNG").arg(size));
        const QString path = QStringLiteral("%1/%2.png").arg(directory).arg(size);
        if (!writeFile(path, *encoded))
            fail(QStringLiteral("could not write %1").arg(path));
        icons.push_back({ size, *encoded });
    }
    if (!writeFile(icoPath, icoFile(icons)))
        fail(QStringLiteral("could not write %1").arg(icoPath));
    return 0;
}
