#pragma once

#include <QMimeData>

#include "meridmodel/devicetreemodelbase.h"

namespace MeridModel {

// The device tree by organisation: groups (kind 1), their devices (kind 2) and the devices' channels
// (kind 3). Modes 0 and 1 list video channels, alarm inputs and alarm outputs (mode 1 also video outputs);
// any other mode video channels only.
// Mode 2 (record search) lists no channel below a single-channel device (type 1): its node stands for it.
class GroupTreeModel : public DeviceTreeModelBase
{
    Q_OBJECT
public:
    // What a dragged node carries (MIME type "GroupTree-DragDrop").
    struct tagMimeData
    {
        qint64 id = -1;
        int kind = 0;
        int type = 0;   // the device type code of the node's device, 0 for groups
    };

    GroupTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent = nullptr);

    static QString MimeType();
    // False when the data carries no node of this tree.
    static bool ParserMimeData(const QMimeData* data, tagMimeData& node);

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

protected:
    void Build() override;
    bool ShowsChannelKind(int channelKind) const override;
    // Fills a device node with its channel nodes (kind 3).
    virtual void AppendDeviceChildren(QStandardItem* deviceItem, const MeridLogic::LogicDeviceInfo& device,
                                      bool online);
};

} // namespace MeridModel
