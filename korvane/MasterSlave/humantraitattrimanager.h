#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

namespace HumanAttributes {

// Turns the attribute codes of a human-trait alarm into the icons and texts of a strip item. Every image
// is read once at construction; the lookups only copy table entries.
class HumanTraitAttriManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kColorCount = 12;

    HumanTraitAttriManager();

    QPixmap GetSexPixmap(int sex) const;
    QPixmap GetUpperPixmap(int type, int color) const;
    QString GetUpperTypeText(int type) const;
    QString GetUpperColorText(int type, int color) const;
    QPixmap GetLowerPixmap(int type, int color) const;
    QString GetLowerTypeText(int type) const;
    QString GetLowerColorText(int type, int color) const;
    QPixmap GetHatPixmap(int hat) const;
    QString GetHatText(int hat) const;
    QPixmap GetBagPixmap(int bag) const;
    QString GetBagText(int bag) const;

private:
    QPixmap m_sex[3];
    QPixmap m_upper[3][kColorCount];
    QPixmap m_lower[4][kColorCount];
    QPixmap m_hat[3];
    QPixmap m_bag[3];
    QString m_colorTexts[kColorCount];
    QString m_hatTexts[3];
    QString m_bagTexts[3];
};

} // namespace HumanAttributes
