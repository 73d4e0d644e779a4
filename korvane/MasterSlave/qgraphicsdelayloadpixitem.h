#pragma once

#include "PlayBackCtrl/LocalRecordAndPicture/qgraphicsdelayloadpicitem.h"

// A picture of a face or human-trait strip item: it knows only its file and is filled by the loader of its
// kind (3 human-trait strip, 4 face strip), which reads each file once for every item waiting for it. The
// picture role and fit mode choose how the loaded picture is sized into the item's 192 x 254 frame.
class QGraphicsDelayLoadPixItem : public QGraphicsDelayLoadPicItem
{
    Q_OBJECT
public:
    // Picture roles: the person picture, the face picture, any other picture.
    enum Role { RolePerson = 1, RoleFace = 2, RoleOther = 3 };
    // Fit modes of a person picture: the whole frame, or the narrow box beside the attribute column.
    enum FitMode { FitNone = 0, FitWide = 1, FitNarrow = 2 };

    QGraphicsDelayLoadPixItem(int kind, QGraphicsItem* parent);

    void SetPictureRole(int role) { m_role = role; }
    int GetPictureRole() const { return m_role; }
    void SetFitMode(int mode) { m_fitMode = mode; }
    int GetFitMode() const { return m_fitMode; }

    // Stores the path and asks the loader of the item's kind: 0, or -1 when the kind has no loader.
    int LoadPicture(const QString& path);

    void SetLoadedPixmap(const QPixmap& pixmap) override;
    // Centres the picture as it is in a box of that width, without scaling it again.
    void CentreInBox(int boxWidth);

protected:
    PicLoadThread* Loader() const override;

private:
    // Scales to the box width keeping the frame's height, centred across.
    void FitToWidth(const QPixmap& source, int boxWidth);
    // Scales to the frame's width, centred down.
    void FitToHeight(const QPixmap& source);

    int m_role = 0;
    int m_fitMode = FitNone;
};
