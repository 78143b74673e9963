// Draws the application icon, a small picture of the Mandelbrot set in the
// program's greens, at every size the icon group holds: one PNG per size and
// a Windows .ico holding all six.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <complex>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::array kSizes { 256, 128, 64, 48, 32, 16 };
constexpr int kIterationLimit = 50;
constexpr double kLeft = -2.25;
constexpr double kTop = -1.5;
constexpr double kSpan = 3.0;
constexpr int kShadeStep = 6;
constexpr int kShadeModulus = 255;
// Keeps the darkest shades visible on a small icon.
constexpr int kMinimumGreen = 64;
// The corners are rounded off, and left transparent.
constexpr double kCornerFraction = 0.18;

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
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!insideRoundedSquare(x, y, size))
                continue;
            const std::complex<double> c(kLeft + kSpan * (x + 0.5) / size, kTop + kSpan * (y + 0.5) / size);
            std::complex<double> z;
            int k = 0;
            while (std::norm(z) < 16.0 && k < kIterationLimit) {
                z = z * z + c;
                ++k;
            }
            const int green = std::max(kMinimumGreen, kShadeStep * k % kShadeModulus);
            image.setPixel(x, y, k == kIterationLimit ? qRgba(255, 255, 255, 255) : qRgba(0, green, 0, 255));
        }
    }
    return image;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int n = 0; n < bytes; ++n)
        out.append(static_cast<char>((value >> (8 * n)) & 0xff));
}

// An icon directory whose entries are 32-bit PNG images.
QByteArray icoFile(const std::array<QByteArray, kSizes.size()>& images)
{
    constexpr int kHeaderBytes = 6;
    constexpr int kEntryBytes = 16;
    QByteArray out;
    putLittleEndian(out, 0, 2); // reserved
    putLittleEndian(out, 1, 2); // type: icon
    putLittleEndian(out, kSizes.size(), 2);
    std::uint32_t offset = kHeaderBytes + kEntryBytes * kSizes.size();
    for (std::size_t n = 0; n < kSizes.size(); ++n) {
        const auto side = static_cast<std::uint32_t>(kSizes[n] == 256 ? 0 : kSizes[n]);
        putLittleEndian(out, side, 1);
        putLittleEndian(out, side, 1);
        putLittleEndian(out, 0, 1); // no palette
        putLittleEndian(out, 0, 1); // reserved
        putLittleEndian(out, 1, 2); // planes
        putLittleEndian(out, 32, 2); // bits per pixel
        putLittleEndian(out, static_cast<std::uint32_t>(images[n].size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[n].size());
    }
    for (const auto& image : images)
        out.append(image);
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    std::array<QByteArray, kSizes.size()> images;
    for (std::size_t n = 0; n < kSizes.size(); ++n) {
        images[n] = png(drawIcon(kSizes[n]));
        if (!writeFile(QStringLiteral("%1/%2.png").arg(directory).arg(kSizes[n]), images[n]))
            return 1;
    }
    return writeFile(directory + QStringLiteral("/mandelbrot.ico"), icoFile(images)) ? 0 : 1;
}
