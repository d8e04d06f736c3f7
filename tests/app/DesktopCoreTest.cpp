/*
 * Checks the program's non-window pieces without opening a main window: the contrast arithmetic
 * and text recolouring of ReadableColour, how WindowPlacement fits a saved rectangle onto the
 * present screens and round-trips it through QSettings, where the settings file and data folder
 * resolve under the XDG variables, and how icons are painted. Most checks are value-parameterised
 * tables whose rows carry their own names, so a failure reports the case by name. The XDG tests
 * change process-wide state, the environment and the current folder, and put it back through a
 * guard object or explicit restores, so later tests start from the environment they had.
 */
#include "GuiTestMain.h"
#include "QStringPrinter.h"
#include "app/AppSettings.h"
#include "app/ReadableColour.h"
#include "app/WindowPlacement.h"
#include "store/DataFolder.h"
#include "widgets/IconLibrary.h"
#include "widgets/ShapeIconEngine.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace adrelo;

namespace {

// --- contrast ---------------------------------------------------------------

TEST(ReadableColour, ContrastOfKnownPairs) {
    // Black on white is the largest possible ratio, 21 = (1 + 0.05) / (0 + 0.05) in
    // relative-luminance terms, and swapping the arguments must give the same value, so the
    // lighter colour is taken as the top of the ratio whichever comes first.
    EXPECT_NEAR(ReadableColour::contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ReadableColour::contrast(Qt::white, Qt::black), 21.0, 1e-9);
    // A mid grey, #777 on white, lands just under 4.5, and two identical colours give the floor of
    // 1.
    EXPECT_NEAR(ReadableColour::contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ReadableColour::contrast(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0,
                1e-9);
}

// One row of the recolouring table: the text colour, the background it sits on, and whether the
// text already reads well enough to be returned unchanged.
struct ContrastCase {
    const char* name;
    QColor text;
    QColor background;
    bool keptAsItIs;
};

class ReadableColourCases : public ::testing::TestWithParam<ContrastCase> {};

// Recoloured rows must keep saturation and hue, move lightness away from the background, and
// overshoot the minimum by less than 0.2, so the result is the nearest readable shade rather than
// plain white or black.
TEST_P(ReadableColourCases, ReachesTheMinimumWithTheSameHueAndNoMore) {
    const ContrastCase& c = GetParam();
    const QColor result = ReadableColour::against(c.text, c.background);
    EXPECT_GE(ReadableColour::contrast(result, c.background), ReadableColour::MinimumContrast);
    if (c.keptAsItIs) {
        EXPECT_EQ(result, c.text);
        return;
    }
    EXPECT_NEAR(result.hslSaturationF(), c.text.hslSaturationF(), 0.02);
    // Greys have an hslHue() of -1, so the hue is only compared for chromatic text.
    if (c.text.hslHue() >= 0) {
        EXPECT_NEAR(result.hslHue(), c.text.hslHue(), 2);
    }
    // Lighter on a dark background, darker on a light one.
    const bool darkBackground = ReadableColour::luminance(c.background) < 0.18;
    // 0.18 splits dark from light backgrounds by luminance; #1e1e1e and the slate are dark, white
    // and #eeeeee are light.
    if (darkBackground)
        EXPECT_GT(result.lightnessF(), c.text.lightnessF());
    else
        EXPECT_LT(result.lightnessF(), c.text.lightnessF());
    // The least change that reads, not white or black outright.
    EXPECT_LT(ReadableColour::contrast(result, c.background),
              ReadableColour::MinimumContrast + 0.2);
}

// Dark crimson already reads on white, so only the dark backgrounds force it lighter.
const QColor kCrimson(136, 0, 21);

// The last argument names each instance after its row; WhiteOnBlack checks that a colour already
// at full contrast is left alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadableColourCases,
    ::testing::Values(
        ContrastCase{"CrimsonOnWhite", kCrimson, Qt::white, true},
        ContrastCase{"CrimsonOnDarkGrey", kCrimson, QColor(0x1e, 0x1e, 0x1e), false},
        ContrastCase{"CrimsonOnBlack", kCrimson, Qt::black, false},
        ContrastCase{"CrimsonOnSlate", kCrimson, QColor(0x35, 0x3b, 0x48), false},
        ContrastCase{"NavyOnDarkGrey", QColor(0, 0, 128), QColor(0x30, 0x30, 0x30), false},
        ContrastCase{"GreyOnNearBlack", QColor(0x55, 0x55, 0x55), QColor(0x20, 0x20, 0x20), false},
        ContrastCase{"PaleYellowOnWhite", QColor(0xff, 0xee, 0x88), Qt::white, false},
        ContrastCase{"LightBlueOnLightGrey", QColor(0x80, 0xb0, 0xff), QColor(0xee, 0xee, 0xee),
                     false},
        ContrastCase{"WhiteOnBlack", Qt::white, Qt::black, true}),
    [](const ::testing::TestParamInfo<ContrastCase>& info) { return info.param.name; });

// --- window placement -------------------------------------------------------

struct PlacementCase {
    // saved is the rectangle read back from settings, screens the available areas in order, and
    // expected the rectangle fitted() must return.
    const char* name;
    QRect saved;
    QList<QRect> screens;
    QRect expected;
};

class FittedPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FittedPlacement, LiesWholeOnOneScreen) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(WindowPlacement::fitted(c.saved, c.screens), c.expected);
}

// A wide screen and a smaller one to its right, sharing the top edge, so a window can straddle,
// leave or overflow either of them.
const QRect kLeft(0, 0, 1920, 1040);
const QRect kRight(1920, 0, 1280, 984);

// Worked rows: 1500 + 870 passes 1920, so x becomes 1920 - 870 = 1050 and y 1040 - 500 = 540; a
// window on a missing screen is centred at (1920 - 870) / 2 = 525, (1040 - 500) / 2 = 270; at x
// 1800 it shows 120 pixels on the left screen and 750 on the right, so it moves to x 1920;
// 1600x1000 on the 1280x984 screen shrinks to exactly that screen.
INSTANTIATE_TEST_SUITE_P(
    Table, FittedPlacement,
    ::testing::Values(
        PlacementCase{
            "InsideStaysPut", QRect(100, 80, 870, 500), {kLeft}, QRect(100, 80, 870, 500)},
        PlacementCase{"PastTheRightEdgeMovesBack",
                      QRect(1500, 700, 870, 500),
                      {kLeft},
                      QRect(1050, 540, 870, 500)},
        PlacementCase{
            "AboveTheTopMovesDown", QRect(10, -40, 870, 500), {kLeft}, QRect(10, 0, 870, 500)},
        PlacementCase{"LargerThanTheScreenShrinks",
                      QRect(-20, -20, 2500, 1400),
                      {kLeft},
                      QRect(0, 0, 1920, 1040)},
        PlacementCase{"OnAScreenThatIsGoneIsCentredOnTheFirst",
                      QRect(2200, 100, 870, 500),
                      {kLeft},
                      QRect(525, 270, 870, 500)},
        PlacementCase{"OnTheSecondScreenStaysThere",
                      QRect(2200, 100, 870, 500),
                      {kLeft, kRight},
                      QRect(2200, 100, 870, 500)},
        PlacementCase{"AcrossTwoScreensGoesToTheOneShowingMost",
                      QRect(1800, 100, 870, 500),
                      {kLeft, kRight},
                      QRect(1920, 100, 870, 500)},
        PlacementCase{"TooBigForTheSmallerScreenFitsIt",
                      QRect(2000, 0, 1600, 1000),
                      {kLeft, kRight},
                      QRect(1920, 0, 1280, 984)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// An empty settings file must give no placement at all, so callers can fall back to a default;
// after saving, a fresh QSettings on the same file must see every field.
TEST(WindowPlacement, SavedPlacementReadsBackAndNothingSavedReadsAsNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("adrelo.conf")), QSettings::IniFormat);
    EXPECT_FALSE(WindowPlacement::load(settings).has_value());

    WindowPlacement{QRect(40, 50, 900, 600), true, 63}.save(settings);
    // Writes to disk before the second QSettings object reads the file.
    settings.sync();
    QSettings reread(dir.filePath(QStringLiteral("adrelo.conf")), QSettings::IniFormat);
    const auto placement = WindowPlacement::load(reread);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->geometry, QRect(40, 50, 900, 600));
    EXPECT_TRUE(placement->maximized);
    EXPECT_EQ(placement->gridPercent, 63);
}

// The grid's percentage is clamped on load to the range 5 to 95: 400 comes back as 95 and -3 as 5.
TEST(WindowPlacement, AGridShareOutsideItsRangeIsBroughtBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("adrelo.conf")), QSettings::IniFormat);
    WindowPlacement{QRect(0, 0, 800, 500), false, 400}.save(settings);
    EXPECT_EQ(WindowPlacement::load(settings)->gridPercent, 95);
    WindowPlacement{QRect(0, 0, 800, 500), false, -3}.save(settings);
    EXPECT_EQ(WindowPlacement::load(settings)->gridPercent, 5);
}

// The settings file is $XDG_CONFIG_HOME/adrelo/adrelo.conf; the variable's old value is put back
// afterwards.
TEST(AppSettings, LiveInTheAdreloFolderOfTheConfigHome) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    EXPECT_EQ(AppSettings::filePath(), dir.filePath(QStringLiteral("adrelo/adrelo.conf")));
    qputenv("XDG_CONFIG_HOME", previous);
}

// Sets an environment variable for the guard's lifetime.
class EnvironmentValue {
public:
    // Records whether the variable existed and its old value before overwriting it, so the
    // destructor can tell an unset variable from an empty one.
    EnvironmentValue(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was absent is removed again rather than left set to an empty value.
    ~EnvironmentValue() {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }
    // Not copyable, so the old value is restored exactly once.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string literals
    // and the static table's strings.
    const char* m_name;
    bool m_had;
    QByteArray m_before;
};

// Only an absolute $XDG_DATA_HOME or $XDG_CONFIG_HOME counts; a relative one
// is ignored as if unset, so neither the book nor the settings land below
// whatever folder the program was started in.
struct XdgHomeCase {
    const char* name;
    const char* variable;
    const char* value;    // "ABS/" stands for a temporary folder
    const char* expected; // "ABS/" or "HOME/" stand for their folders
};

class XdgHome : public ::testing::TestWithParam<XdgHomeCase> {};

// HOME points at one temporary folder, the XDG variable at the row's value, and the current folder
// at an empty third one; a relative value taken at face value would resolve under that third
// folder, which must still be empty afterwards.
TEST_P(XdgHome, OnlyAnAbsolutePathIsTaken) {
    QTemporaryDir home;
    QTemporaryDir absolute;
    QTemporaryDir current;
    ASSERT_TRUE(home.isValid() && absolute.isValid() && current.isValid());
    // Turns the ABS/ and HOME/ markers of a row into the temporary folders' paths.
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("ABS/"), absolute.path() + u'/')
            .replace(QStringLiteral("HOME/"), home.path() + u'/');
    };
    const EnvironmentValue homeVariable("HOME", QFile::encodeName(home.path()));
    const EnvironmentValue xdg(GetParam().variable,
                               QFile::encodeName(expand(QLatin1String(GetParam().value))));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    // The row's variable decides which resolver runs: the data folder for XDG_DATA_HOME, the
    // settings file otherwise.
    const bool data = qstrcmp(GetParam().variable, "XDG_DATA_HOME") == 0;
    const QString found = data ? DataFolder::resolve() : AppSettings::filePath();
    // Restored before the result is checked, so later tests run in the folder they started in.
    QDir::setCurrent(before);
    EXPECT_EQ(found, expand(QLatin1String(GetParam().expected)));
    EXPECT_TRUE(QDir(current.path()).isEmpty()) << "made below the current folder";
}

// Empty, bare relative, ./ relative and ~ values all fall back to the HOME defaults, .local/share
// and .config; the data folder ends in a slash, the settings path in the file name.
const XdgHomeCase kXdgHome[] = {
    {"DataAbsolute", "XDG_DATA_HOME", "ABS/share", "ABS/share/adrelo/"},
    {"DataEmpty", "XDG_DATA_HOME", "", "HOME/.local/share/adrelo/"},
    {"DataRelative", "XDG_DATA_HOME", "share", "HOME/.local/share/adrelo/"},
    {"DataDotRelative", "XDG_DATA_HOME", "./share", "HOME/.local/share/adrelo/"},
    {"DataTildeIsNotExpanded", "XDG_DATA_HOME", "~/share", "HOME/.local/share/adrelo/"},
    {"ConfigAbsolute", "XDG_CONFIG_HOME", "ABS/config", "ABS/config/adrelo/adrelo.conf"},
    {"ConfigEmpty", "XDG_CONFIG_HOME", "", "HOME/.config/adrelo/adrelo.conf"},
    {"ConfigRelative", "XDG_CONFIG_HOME", "config", "HOME/.config/adrelo/adrelo.conf"},
    {"ConfigDotRelative", "XDG_CONFIG_HOME", "./config", "HOME/.config/adrelo/adrelo.conf"},
};
INSTANTIATE_TEST_SUITE_P(Cases, XdgHome, ::testing::ValuesIn(kXdgHome),
                         [](const auto& info) { return std::string(info.param.name); });

// --- icons ------------------------------------------------------------------

TEST(ShapeIconEngine, PaintsAtTheDevicePixelsAskedInsteadOfScalingUp) {
    using enum IconLibrary::Icon;
    // Three shapes, each drawn at four device pixel ratios.
    for (IconLibrary::Icon shape : {Pencil, TelephoneReceiver, GlobeWithPointer}) {
        const QIcon icon = IconLibrary::smallIcon(shape);
        for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
            // 16 logical pixels at ratio 1.5 must come out as qRound(24.0) = 24 device pixels,
            // painted at that size.
            const int pixels = qRound(16 * ratio);
            EXPECT_EQ(pixmap.size(), QSize(pixels, pixels)) << int(shape) << " at " << ratio;
            EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
            // Converted to the premultiplied format so the icon's output is compared pixel for
            // pixel with a direct render at the same size.
            EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      ShapeIconEngine::render(shape, pixels));
        }
        // Drawn, not magnified: the 32-pixel picture is no blown-up 16-pixel one.
        const QImage magnified = ShapeIconEngine::render(shape, 16).scaled(32, 32);
        EXPECT_NE(ShapeIconEngine::render(shape, 32), magnified);
    }
}

// In disabled mode every pixel must have equal red, green and blue.
TEST(ShapeIconEngine, DisabledIconsAreGrey) {
    const QIcon icon = IconLibrary::smallIcon(IconLibrary::Icon::TelephoneReceiver);
    const QImage image = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    bool drawn = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // drawn guards against a wholly transparent image, which would pass the grey check
            // trivially.
            drawn = drawn || qAlpha(pixel) > 0;
            EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
        }
    EXPECT_TRUE(drawn);
}

TEST(ShapeIconEngine, TheWindowIconHasNoFixedSize) {
    const QIcon icon = IconLibrary::windowIcon();
    // No fixed sizes are listed, yet a requested size, here 128x128, is served exactly.
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    EXPECT_EQ(icon.pixmap(QSize(128, 128), 1.0).size(), QSize(128, 128));
}

} // namespace

ADRELO_GUI_TEST_MAIN()
