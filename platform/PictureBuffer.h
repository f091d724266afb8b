#pragma once

#include "platform/PictureFile.h"
#include "platform/WholeFileWriter.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;
class TextShapes;

// One picture, 8 bits per pixel with a 256-entry palette or 24 bits per pixel, with the
// settings of its next load or save, a working rectangle for copies and drawing, and a
// target rectangle for drawing it onto another surface. It knows no widget: PictureView
// shows one.
//
// Colours are 32-bit values with red in the lowest byte (0x00BBGGRR). Where an operation
// takes a pixel value (fill, frame and text colour), an 8-bit picture reads a value up to
// 255 as a palette index and a larger one as a colour, taking the nearest palette entry.
//
// Rectangles may hold fractions; a pixel belongs to a rectangle when its centre lies
// inside it. Nothing outside the picture is ever read or written.
//
// Every operation answers whether it did its work; one that cannot changes nothing.
class PictureBuffer : public QObject
{
    Q_OBJECT

public:
    static constexpr int PaletteSize = 256;
    static constexpr int MaximumSide = 32767;

    enum FileFormatCode { TiffFormat = 1, BmpFormat = 3, JpegFormat = 7 };
    enum ClipboardMode { ClipboardWorkingRectangle = 0, ClipboardWholePicture = 1 };
    enum TextAlignmentCode { AlignLeft = 1, AlignCentre = 2, AlignRight = 3 };

    // JPEG quality used when neither JpegQuality nor SaveQuality is set.
    static constexpr int DefaultJpegQuality = 95;

    explicit PictureBuffer(QObject *parent = nullptr);
    ~PictureBuffer() override;

    // The picture
    bool CreateImage(int bitsPerPixel, int width, int height, quint32 fill);
    void ClearImage();
    bool IsEmpty() const { return m_image.isNull(); }
    int ImageWidth() const { return m_image.width(); }
    int ImageHeight() const { return m_image.height(); }
    int BitDepth() const;

    // Rows hold one 32-bit value per pixel: palette indices for an 8-bit picture, colours for
    // a 24-bit one. At most as many values as the picture is wide are written or read.
    bool WriteRow(int y, std::span<const qint32> values);
    // Rows first, first + 1 … as WriteRow writes each, announced as one change; rows beyond the
    // picture are left out. False when the first row lies outside the picture.
    bool WriteRows(int first, std::span<const std::vector<qint32>> rows);
    bool ReadRow(int y, std::span<qint32> values) const;
    // The stored value (index or colour) and the shown colour of one pixel.
    std::optional<quint32> Pixel(int x, int y) const;
    std::optional<quint32> PixelColour(int x, int y) const;

    // The palette; a new 8-bit picture keeps the buffer's palette (a grey ramp at first).
    void CreatePalette(std::span<const quint32> colours);
    bool SetPaletteEntry(int index, quint32 colour);
    quint32 GetPaletteEntry(int index) const;

    // 16 bits or more to 8-bit grey levels with a grey-ramp palette; 8 to 24 bits.
    bool ReduceDepth();
    bool ConvertDepth(int bitsPerPixel);

    // Files
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &path) { m_fileName = path; }
    int FileFormat() const { return m_fileFormat; }
    bool SetFileFormat(int code);
    int JpegQuality() const { return m_jpegQuality; }
    void SetJpegQuality(int quality) { m_jpegQuality = quality; }
    int SaveQuality() const { return m_saveQuality; }
    void SetSaveQuality(int quality) { m_saveQuality = quality; }
    // A failed load keeps the previous picture.
    bool LoadFromFile();
    bool SaveFile();
    // What SaveFile would write now, for writing it elsewhere while the buffer is used on.
    struct SaveOrder
    {
        QImage picture;
        QString fileName;
        int fileFormat = BmpFormat;
        int quality = DefaultJpegQuality;

        // Writes as SaveFile does; false with the reason in *error when it cannot. *failure
        // tells a file in place that the system did not confirm on disk (see PictureFile).
        bool write(QString *error, WholeFileWriter::Failure *failure = nullptr) const;
        // Writes each as write does, their files put on disk together (see WholeFileBatch):
        // each is written whole or not at all on its own. One outcome each, in their order.
        static std::vector<PictureFile::WriteOutcome> writeTogether(std::span<const SaveOrder> orders);
    };
    SaveOrder PendingSave() const;
    // Why the last load or save failed.
    QString ErrorText() const { return m_errorText; }
    // Whether the last save that failed left its file in place, but without the system's
    // confirmation that it is on disk; ErrorText() is then the system's reason.
    bool SaveNotConfirmed() const { return m_saveFailure == WholeFileWriter::Failure::NotConfirmed; }

    // Working rectangle of copies, frames and text
    double RectLeft() const { return m_rectLeft; }
    double RectTop() const { return m_rectTop; }
    double RectWidth() const { return m_rectWidth; }
    double RectHeight() const { return m_rectHeight; }
    void SetRectLeft(double left) { m_rectLeft = left; }
    void SetRectTop(double top) { m_rectTop = top; }
    void SetRectWidth(double width) { m_rectWidth = width; }
    void SetRectHeight(double height) { m_rectHeight = height; }
    void SetRect(double left, double top, double width, double height);

    // Copies the source picture, or its working rectangle, stretched into this picture or
    // its working rectangle. Whole into whole makes an exact copy (size, depth, palette);
    // an 8-bit source always brings its palette. An empty picture takes the size and depth
    // of what is copied into it.
    bool CopyFrom(bool intoWorkingRectangle, const PictureBuffer &source, bool fromWorkingRectangle);

    bool CopyToClipboard(int mode) const;
    QImage PictureObject() const { return m_image; }
    // The picture in 32-bit colours, as QImage's conversion to Format_RGB32 makes it, into
    // `into`, whose memory is used again when it is its own and of this size: a shown picture
    // is converted each time it changes.
    void TrueColourCopy(QImage &into) const;
    // Draws the picture at a whole scale into a 32-bit picture (Format_RGB32 or
    // Format_ARGB32_Premultiplied), each pixel a block of factor × factor pixels (factor 1 or
    // more), the picture's top left corner at corner: only the pixels of area that the
    // picture covers are written, as a painter clipped to area draws it without smoothing.
    // False, writing nothing, into a picture of another format.
    bool DrawBlocks(QImage &target, const QRect &area, QPoint corner, int factor) const;

    // Drawing into the picture
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 colour) { m_foreColor = colour; }
    int TextAlignment() const { return m_textAlignment; }
    void SetTextAlignment(int code) { m_textAlignment = code; }
    // Two text flags that the exports switch off; no drawing here depends on them.
    bool TextOptionA() const { return m_textOptionA; }
    void SetTextOptionA(bool on) { m_textOptionA = on; }
    bool TextOptionB() const { return m_textOptionB; }
    void SetTextOptionB(bool on) { m_textOptionB = on; }
    QString Text() const { return m_text; }
    void SetText(const QString &text) { m_text = text; }
    // Draws Text into the working rectangle from its top, one line per CR LF, in ForeColor.
    bool DrawText();
    // The same in the font of shapes, taking each line's shape from there; shapes keeps
    // those it makes, for the other texts of the same picture.
    bool DrawText(TextShapes &shapes);
    // Outlines the working rectangle, one pixel wide, inside it.
    bool DrawFrame(quint32 colour);
    // Joins the points (x0, y0, x1, y1 ...) with one-pixel lines in ForeColor; the last
    // point itself is not drawn.
    bool DrawPolyline(std::span<const qint32> coordinates, int pointCount);
    // The font text is drawn with.
    static QFont TextFont();

    // Drawing the picture onto another surface (a printer page), stretched into the target
    // rectangle.
    double TargetLeft() const { return m_targetLeft; }
    double TargetTop() const { return m_targetTop; }
    double TargetWidth() const { return m_targetWidth; }
    double TargetHeight() const { return m_targetHeight; }
    void SetTargetLeft(double left) { m_targetLeft = left; }
    void SetTargetTop(double top) { m_targetTop = top; }
    void SetTargetWidth(double width) { m_targetWidth = width; }
    void SetTargetHeight(double height) { m_targetHeight = height; }
    bool Draw(QPainter &painter) const;

signals:
    // After every change of the picture's size, depth, pixels or palette.
    void PictureChanged();

private:
    void setPicture(const QImage &picture);
    void writeRowValues(int y, std::span<const qint32> values);
    void applyPaletteToPicture();
    // The palette as the picture's colour table, made again only when the palette changed.
    const QList<QRgb> &colourTableOfPalette();
    void resetPalette();
    quint32 pixelValueFor(quint32 valueOrColour) const;
    quint32 pixelValueForDepth(int bitsPerPixel, quint32 valueOrColour) const;
    int nearestPaletteIndex(quint32 colour) const;
    QRectF workingRectangle() const;
    bool stretchInto(const QRectF &targetArea, const PictureBuffer &source, const QRectF &sourceArea);
    // Clears the text mask for text of the given size in its top-left corner.
    void clearTextMask(QSize size);
    // The painter of the text mask, for texts the font's stamps cannot draw.
    QPainter &textPainter();
    // Mixes ink into maskArea of the picture by the coverage of the mask's top-left corner.
    void blendMask(const QImage &mask, const QRect &maskArea, quint32 valueOrColour);

    QImage m_image; // Format_Indexed8 or Format_RGB32; null when there is no picture
    std::array<quint32, PaletteSize> m_palette{};
    QList<QRgb> m_colourTable; // m_colourTablePalette as the picture's colour table
    std::array<quint32, PaletteSize> m_colourTablePalette{};

    QString m_fileName;
    int m_fileFormat = BmpFormat;
    int m_jpegQuality = 0;
    int m_saveQuality = 0;
    QString m_errorText;
    WholeFileWriter::Failure m_saveFailure = WholeFileWriter::Failure::None;

    double m_rectLeft = 0, m_rectTop = 0, m_rectWidth = 0, m_rectHeight = 0;
    double m_targetLeft = 0, m_targetTop = 0, m_targetWidth = 0, m_targetHeight = 0;

    quint32 m_foreColor = 0;
    int m_textAlignment = AlignLeft;
    bool m_textOptionA = false;
    bool m_textOptionB = false;
    QString m_text;
    QImage m_textMask; // coverage of the text being drawn
    std::unique_ptr<QPainter> m_textPainter; // open on m_textMask; ends before it goes
    std::optional<QFont> m_textFont;
};
