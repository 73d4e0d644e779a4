/*
 * Builds lookup tables of icons and texts in the constructor and answers each code query from
 * them. LoadRow and FillRow fill one clothing type's row with a pixmap per colour, and the
 * constructor also translates the colour, hat and bag names. The getters check a code before
 * indexing: ColorIndex maps an unknown colour to black, and InRange guards the other tables. The
 * two type texts are the exception, being translated at each call and not stored.
 */
#include "MasterSlave/humantraitattrimanager.h"

namespace HumanAttributes {

namespace {

// Load appends the file name directly, so the trailing slash is needed. The path is relative to
// the working directory of the process.
const char* const kFolder = "./Skin/theme1/real/HumanTrait/HumanAttributes/";
// Position is the colour code, and kColorTexts uses the same order: code 5 gives the suffix "red"
// and the text "Red". Change both tables and kColorCount together.
const char* const kColorSuffixes[HumanTraitAttriManager::kColorCount] = {
    "unknown", "white", "orange", "pink", "black", "red", "yellow", "gray", "blue", "green", "purple", "brown"};
// These entries are only marked for translation; the constructor passes them to tr(). The context
// must stay the full class name, or tr() will not find the translations.
const char* const kColorTexts[HumanTraitAttriManager::kColorCount] = {
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Black1"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "White"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Orange"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Pink"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Black1"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Red"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Yellow"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Gray"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Blue"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Green"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Purple"),
    QT_TRANSLATE_NOOP("HumanAttributes::HumanTraitAttriManager", "Brown")};
// The colour every lookup falls back on: black.
const int kDefaultColor = 4;

QPixmap Load(const QString& name)
{
    // A file that cannot be read gives a null pixmap, not an error.
    return QPixmap(QLatin1String(kFolder) + name);
}

void LoadRow(QPixmap (&row)[HumanTraitAttriManager::kColorCount], const char* prefix)
{
    // Prefix "longsleeve" with colour 5 reads "longsleeve_red.png".
    for (int color = 0; color < HumanTraitAttriManager::kColorCount; ++color)
        row[color] = Load(QStringLiteral("%1_%2.png").arg(QLatin1String(prefix), QLatin1String(kColorSuffixes[color])));
}

void FillRow(QPixmap (&row)[HumanTraitAttriManager::kColorCount], const QString& name)
{
    // Reads the file once; the row's entries then share the same pixmap data.
    const QPixmap pixmap = Load(name);
    for (QPixmap& entry : row)
        entry = pixmap;
}

// A device may send a colour code this version does not know; it is shown as black rather than read past
// the row.
int ColorIndex(int color)
{
    // Codes 0 to 11 pass unchanged, while -1 and 12 both give 4.
    return color >= 0 && color < HumanTraitAttriManager::kColorCount ? color : kDefaultColor;
}

bool InRange(int code, int count)
{
    return code >= 0 && code < count;
}

} // namespace

HumanTraitAttriManager::HumanTraitAttriManager()
    : QObject(nullptr)
{
    // Pixmaps need a running GUI application, so the manager cannot be built before it. Rows are
    // indexed by the type code, and row 0 shows one black garment whatever the colour.
    m_sex[0] = Load(QStringLiteral("sex_unknown.png"));
    m_sex[1] = Load(QStringLiteral("sex_man.png"));
    m_sex[2] = Load(QStringLiteral("sex_woman.png"));
    FillRow(m_upper[0], QStringLiteral("longsleeve_black.png"));
    LoadRow(m_upper[1], "longsleeve");
    LoadRow(m_upper[2], "cotta");
    FillRow(m_lower[0], QStringLiteral("trousers_black.png"));
    LoadRow(m_lower[1], "trousers");
    LoadRow(m_lower[2], "shorts");
    LoadRow(m_lower[3], "skirt");
    m_hat[0] = m_hat[1] = Load(QStringLiteral("hat_no.png"));
    m_hat[2] = Load(QStringLiteral("hat_has.png"));
    m_bag[0] = m_bag[1] = Load(QStringLiteral("bag_no.png"));
    m_bag[2] = Load(QStringLiteral("bag_has.png"));

    // The texts are fixed here: a translator installed later reaches only the type texts.
    for (int color = 0; color < kColorCount; ++color)
        m_colorTexts[color] = tr(kColorTexts[color]);
    m_hatTexts[0] = m_hatTexts[1] = tr("No Hat");
    m_hatTexts[2] = tr("Has Hat");
    m_bagTexts[0] = m_bagTexts[1] = tr("No Bag");
    m_bagTexts[2] = tr("Has Bag");
}

QPixmap HumanTraitAttriManager::GetSexPixmap(int sex) const
{
    // The count passed to InRange must equal the table's size. Another code gives a null pixmap.
    return InRange(sex, 3) ? m_sex[sex] : QPixmap();
}

QPixmap HumanTraitAttriManager::GetUpperPixmap(int type, int color) const
{
    // An unknown type shows the black long sleeve and ignores the colour, matching
    // GetUpperColorText.
    if (!InRange(type, 3))
        return m_upper[1][kDefaultColor];
    return m_upper[type][ColorIndex(color)];
}

QString HumanTraitAttriManager::GetUpperTypeText(int type) const
{
    return type == 2 ? tr("Coat") : tr("Long Sleeve");
}

QString HumanTraitAttriManager::GetUpperColorText(int type, int color) const
{
    return m_colorTexts[InRange(type, 3) ? ColorIndex(color) : kDefaultColor];
}

QPixmap HumanTraitAttriManager::GetLowerPixmap(int type, int color) const
{
    if (!InRange(type, 4))
        return m_lower[1][kDefaultColor];
    return m_lower[type][ColorIndex(color)];
}

QString HumanTraitAttriManager::GetLowerTypeText(int type) const
{
    if (type == 2)
        return tr("Shorts");
    if (type == 3)
        return tr("Skirt");
    return tr("Trousers");
}

QString HumanTraitAttriManager::GetLowerColorText(int type, int color) const
{
    return m_colorTexts[InRange(type, 4) ? ColorIndex(color) : kDefaultColor];
}

QPixmap HumanTraitAttriManager::GetHatPixmap(int hat) const
{
    return InRange(hat, 3) ? m_hat[hat] : QPixmap();
}

QString HumanTraitAttriManager::GetHatText(int hat) const
{
    return InRange(hat, 3) ? m_hatTexts[hat] : QString();
}

QPixmap HumanTraitAttriManager::GetBagPixmap(int bag) const
{
    return InRange(bag, 3) ? m_bag[bag] : QPixmap();
}

QString HumanTraitAttriManager::GetBagText(int bag) const
{
    return InRange(bag, 3) ? m_bagTexts[bag] : QString();
}

} // namespace HumanAttributes
