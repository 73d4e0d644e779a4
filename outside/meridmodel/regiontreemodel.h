#pragma once

#include <QMimeData>

#include "meridmodel/devicetreemodelbase.h"

namespace MeridModel {

// The channel tree by region: regions (kind 1; the default region has id 1 and holds every video channel no
// other region holds), their video channels (kind 2) and their e-maps (kind 3). Mode as in GroupTreeModel.
class RegionTreeModel : public DeviceTreeModelBase
{
    Q_OBJECT
public:
    RegionTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent = nullptr);

    // What a dragged node carries (MIME type "RegionTree-DragDrop"): node id, kind, device type code.
    struct tagMimeData
    {
        qint64 id = -1;
        int kind = 0;
        int type = 0;
    };

    static QString MimeType();
    // False when the data carries no node of this tree.
    static bool ParserMimeData(const QMimeData* data, tagMimeData& node);
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

protected:
    void Build() override;
};

} // namespace MeridModel
