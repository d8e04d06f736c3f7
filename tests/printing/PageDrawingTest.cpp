// What a recorded page paints: each text run in its own font, colour and clip,
// however the canvas's calls ran between fonts, clips, outlines and fills.
#include "GuiTestMain.h"
#include "PictureRecorder.h"
#include "printing/PreviewDocument.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

// Every case draws in this one family, so the checks tell runs apart by pixel size, weight, colour
// and clip.
const QString kFace = QStringLiteral("DejaVu Sans");
// In 1/10 mm: 10 pt is 35 units high, 8 pt 28.
const QRect kClip(QPoint(100, 100), QPoint(999, 499));

// One text item as the recorder should see it, in paint order; pixels is the font's pixel size in
// the page's 1/10 mm units, which is how a point size is read back from the recording.
struct TextRun {
    QString text;
    int pixels;
    bool bold;
    QColor colour;
    QRect clip; // empty: not clipped
};

// A named drawing script: draw runs on the canvas of the page opened by BeginDoc, and runs lists
// the text items that must come out, in the order they are painted.
struct DrawCase {
    const char* name;
    std::function<void(PreviewCanvas&)> draw;
    QList<TextRun> runs;
};

class PageDrawingPaints : public ::testing::TestWithParam<DrawCase> {};

// Builds a one-page document in 1/10 mm, records its painting and compares item by item; the count
// is asserted first so the loop never indexes past the recorded list, and its message joins the
// recorded texts with |.
TEST_P(PageDrawingPaints, EachRunInItsFontColourAndClip) {
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    doc.BeginDoc();
    GetParam().draw(doc.Canvas());
    doc.EndDoc();
    const test::PictureRecorder page(doc.Pages(1));
    const QList<TextRun>& runs = GetParam().runs;
    ASSERT_EQ(page.texts().size(), runs.size()) << page.lines().join(u'|').toStdString();
    for (int i = 0; i < runs.size(); ++i) {
        const auto& drawn = page.texts()[i];
        SCOPED_TRACE(runs[i].text.toStdString());
        EXPECT_EQ(drawn.text, runs[i].text);
        EXPECT_EQ(drawn.font.pixelSize(), runs[i].pixels);
        EXPECT_EQ(drawn.font.bold(), runs[i].bold);
        EXPECT_EQ(drawn.colour, runs[i].colour);
        // QRect's corners are inclusive, so kClip becomes the 900 x 400 rectangle from (100, 100);
        // an empty QRect becomes an empty QRectF, which is what the recorder holds for an
        // unclipped item.
        EXPECT_EQ(drawn.clip, QRectF(runs[i].clip));
    }
}

const DrawCase kDrawCases[] = {
    {"TextAfterAnOutlineKeepsItsFontAndColour",
     [](PreviewCanvas& c) {
         c.setFont(kFace, 10, true, false, Qt::blue);
         c.textRect(kClip, 200, 200, QStringLiteral("one"));
         // A red pen of width 5 and an outline between the texts: "two" must still be blue, so
         // text keeps the font's colour rather than the last pen, and textOut after textRect must
         // draw without a clip.
         c.setPen(5, Qt::red);
         c.rectangle(QRect(50, 50, 1000, 1000));
         c.textOut(200, 600, QStringLiteral("two"));
     },
     {{"one", 35, true, Qt::blue, kClip}, {"two", 35, true, Qt::blue, {}}}},
    {"FontsChangeLineByLineInOneClip",
     [](PreviewCanvas& c) {
         // Four font changes inside one clip, each changing size, weight or slant; each word must
         // carry the font set just before it.
         c.setFont(kFace, 10, true, false, Qt::darkRed);
         c.textRect(kClip, 200, 200, QStringLiteral("Name"));
         c.setFont(kFace, 8, false, true, Qt::black);
         c.textRect(kClip, 200, 240, QStringLiteral("Label"));
         c.setFont(kFace, 8, true, false, Qt::black);
         c.textRect(kClip, 400, 240, QStringLiteral("Value"));
         c.setFont(kFace, 8, false, false, Qt::black);
         c.textRect(kClip, 200, 270, QStringLiteral("Label2"));
     },
     {{"Name", 35, true, Qt::darkRed, kClip},
      {"Label", 28, false, Qt::black, kClip},
      {"Value", 28, true, Qt::black, kClip},
      {"Label2", 28, false, Qt::black, kClip}}},
    {"ColoursChangeInOneFont",
     [](PreviewCanvas& c) {
         // Only the colour changes between calls, and the third call returns to red, so a colour
         // set again after a change must not be lost.
         c.setFont(kFace, 8, false, false, Qt::red);
         c.textOut(200, 200, QStringLiteral("red"));
         c.setFont(kFace, 8, false, false, Qt::black);
         c.textOut(200, 240, QStringLiteral("black"));
         c.setFont(kFace, 8, false, false, Qt::red);
         c.textOut(200, 280, QStringLiteral("red again"));
     },
     {{"red", 28, false, Qt::red, {}},
      {"black", 28, false, Qt::black, {}},
      {"red again", 28, false, Qt::red, {}}}},
    {"ClipsChangeAndEnd",
     [](PreviewCanvas& c) {
         c.setFont(kFace, 8, false, false, Qt::black);
         c.textRect(kClip, 200, 200, QStringLiteral("first"));
         // A different clip, then textOut with none, then the first clip again: each item takes
         // the clip of its own call, and the unclipped call in between must clear it.
         c.textRect(QRect(0, 0, 2000, 2000), 200, 600, QStringLiteral("second"));
         c.textOut(200, 700, QStringLiteral("free"));
         c.textRect(kClip, 200, 300, QStringLiteral("back"));
     },
     {{"first", 28, false, Qt::black, kClip},
      {"second", 28, false, Qt::black, QRect(0, 0, 2000, 2000)},
      {"free", 28, false, Qt::black, {}},
      {"back", 28, false, Qt::black, kClip}}},
    {"TextAfterWrappedTextAndAFill",
     [](PreviewCanvas& c) {
         c.setFont(kFace, 10, false, false, Qt::darkGreen);
         // wrappedText clips to its own rectangle and the word fits one line, so one item comes
         // out; the yellow fill after it must not pass its colour or that clip on to the next
         // text.
         c.wrappedText(QRect(100, 1000, 1500, 300), QStringLiteral("wrapped"));
         c.fillRect(QRect(0, 0, 50, 50), Qt::yellow);
         c.setFont(kFace, 8, true, false, Qt::black);
         c.textRect(kClip, 200, 200, QStringLiteral("after"));
     },
     {{"wrapped", 35, false, Qt::darkGreen, QRect(100, 1000, 1500, 300)},
      {"after", 28, true, Qt::black, kClip}}},
};
// Names each instance after its case, e.g.
// Cases/PageDrawingPaints.EachRunInItsFontColourAndClip/ClipsChangeAndEnd.
INSTANTIATE_TEST_SUITE_P(Cases, PageDrawingPaints, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Grey printing recolours every run, outline and fill, and nothing else.
TEST(PageDrawing, RecolourReachesTextOutlinesAndFills) {
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    doc.BeginDoc();
    PreviewCanvas& c = doc.Canvas();
    // The page is 2100 x 2970 in 1/10 mm; the red fill covers the top 1000 units, which at the 0.1
    // scale below are pixel rows 0 to 99.
    c.fillRect(QRect(0, 0, 2100, 1000), QColor(255, 0, 0));
    // 40 pt is 40 / 72 x 254, about 141 units, so text from (200, 1500) lands near pixel column 20
    // and rows 150 to 164, inside the box scanned below.
    c.setFont(kFace, 40, false, false, QColor(0, 0, 255));
    c.textOut(200, 1500, QStringLiteral("blue"));
    doc.EndDoc();
    // 210 x 297 pixels with a scale of 0.1 make one pixel 10 units, 1 mm, so (150, 250) is 1500 x
    // 2500 units, below both fill and text, and must stay white.
    QImage image(210, 297, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        // The second argument maps every colour the page paints; qGray turns blue into 39 (255 x 5
        // / 32), dark enough to pass the below-128 check.
        doc.Pages(1).paint(painter, [](const QColor& c) {
            const int g = qGray(c.rgb());
            return QColor(g, g, g);
        });
    }
    EXPECT_EQ(image.pixelColor(50, 50),
              QColor(qGray(255, 0, 0), qGray(255, 0, 0), qGray(255, 0, 0)));
    EXPECT_EQ(image.pixelColor(150, 250), QColor(Qt::white));
    bool textDrawn = false;
    bool colouredText = false;
    for (int y = 150; y < 170; ++y)
        for (int x = 15; x < 100; ++x) {
            const QColor p = image.pixelColor(x, y);
            // Any pixel with unequal channels, antialiased edges included, means a colour escaped
            // the mapping.
            if (p.red() != p.green() || p.green() != p.blue()) colouredText = true;
            if (p.red() < 128) textDrawn = true;
        }
    EXPECT_TRUE(textDrawn);
    EXPECT_FALSE(colouredText);
}

// Texts met again are drawn from their shaped glyphs, just where and as the
// text itself is drawn: in each font, colour and clip.
TEST(PageDrawing, ShapedTextsPaintAsTheText) {
    PreviewDocument doc;
    doc.setUnits(Units::mmLoMetric);
    doc.BeginDoc();
    PreviewCanvas& c = doc.Canvas();
    // The last row is cut by the clip's bottom.
    for (int row = 0; row < 7; ++row) {
        // Rows alternate weight, slant and colour, so the repeated text is met in several fonts;
        // rows are 65 units apart, and row 6 at 490 runs to about 525, past the clip's bottom at
        // 499.
        c.setFont(kFace, 10, row % 2 == 0, row % 3 == 0, row % 2 ? Qt::black : Qt::darkRed);
        c.textRect(kClip, 120, 100 + row * 65, QStringLiteral("Street: Zoë Wüst"));
        c.setFont(kFace, 8, true, false, Qt::blue);
        // x 1200 lies right of kClip, but textOut draws without a clip, so this column shows in
        // full.
        c.textOut(1200, 120 + row * 65, QStringLiteral("(Personal) 42"));
    }
    doc.EndDoc();
    const auto painted = [&doc](ShapedTexts* shaped) {
        // 420 x 240 pixels at a scale of 0.2 cover 2100 x 1200 units, all seven rows of both
        // columns.
        QImage image(420, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.2, 0.2);
        // No recolour function; shaped is the glyph cache, or null to draw every text directly.
        doc.Pages(1).paint(painter, {}, shaped);
        painter.end();
        return image;
    };
    const QImage plain = painted(nullptr);
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    ShapedTexts shaped(&image);
    // This first pass with the cache is discarded: it meets each text for the first time, so the
    // compared pass below draws texts met again.
    painted(&shaped);
    EXPECT_EQ(painted(&shaped), plain);
    // Without this check a page that painted nothing would leave both images white and pass the
    // comparison.
    QImage blank(plain.size(), plain.format());
    blank.fill(Qt::white);
    EXPECT_NE(plain, blank);
}

} // namespace

ADRELO_GUI_TEST_MAIN()
