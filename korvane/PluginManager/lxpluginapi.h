#pragma once

#include <string>

#include <QtPlugin>

// The contracts between the client and its separately built plug-in libraries. The order of the
// virtual operations is part of the contract: never insert, remove or reorder one. Texts are returned by
// value as 8-bit (UTF-8) strings.

class QWidget;

namespace OrbSdk {
class IORBSDKEntity;
}
namespace MeridLogic {
class IDeviceManager;
class IDevConfigManager;
class IAlarmManager;
class IAccessControl;
}
namespace MeridModel {
class GroupTreeModel;
class RegionTreeModel;
class ACSUserDataManager;
}
namespace Nexa {
class IRenderComponent;
class IRealStreamComponent;
class ITalkStreamComponent;
class IClientInitComponent;
class IPicAccessComponent;
class IRecordAccessComponent;
class IIvsDrawComponent;
class IPlaybackComponent;
class IDownloadComponent;
}

namespace LXPluginAPI {

// A plug-in's published resource. It is never deleted through this interface: the plug-in that owns it
// frees it in its UnInit.
class IAbstractResourceManager
{
public:
    virtual std::string GetName() = 0;      // 0
    virtual std::string GetOwnerName() = 0; // 1

protected:
    ~IAbstractResourceManager() = default;
};

class IPluginAPI
{
public:
    virtual ~IPluginAPI() = default;   // 0
    virtual std::string GetName() = 0; // 1
};

class IClientLogicalPluginAPI : public IPluginAPI
{
public:
    // Another plug-in's resource; may be null.
    virtual bool AddResource(IAbstractResourceManager* resource) = 0;    // 2
    virtual bool RemoveResource(IAbstractResourceManager* resource) = 0; // 3
    virtual bool Init() = 0;                                              // 4
    virtual void UnInit() = 0;                                            // 5
    // The plug-in's own resource, or null.
    virtual IAbstractResourceManager* GetResource() = 0; // 6
};

// The resource table through which the client hands its shared objects to the plug-ins. The table owns
// none of them.
class ITalManager : public IAbstractResourceManager
{
public:
    std::string GetName() override { return "TalPluginManager"; }       // 0
    std::string GetOwnerName() override { return "TalPluginLogical"; }  // 1
    virtual OrbSdk::IORBSDKEntity* GetSDKEntity() = 0;                  // 2
    virtual MeridLogic::IDeviceManager* GetDeviceManager() = 0;         // 3
    virtual MeridModel::GroupTreeModel* GetGroupTreeModel() = 0;        // 4
    virtual MeridModel::RegionTreeModel* GetRegionTreeModel() = 0;      // 5
    virtual MeridLogic::IAccessControl* GetAccessControl() = 0;         // 6
    virtual MeridLogic::IDevConfigManager* GetDevConfigManager() = 0;   // 7
    virtual MeridLogic::IAlarmManager* GetAlarmManager() = 0;           // 8
    virtual MeridModel::ACSUserDataManager* GetACSUserDataManager() = 0; // 9
    virtual Nexa::IRenderComponent* GetRenderComponent() = 0;           // 10
    virtual Nexa::IRealStreamComponent* GetRealStreamComponent() = 0;   // 11
    virtual Nexa::ITalkStreamComponent* GetTalkStreamComponent() = 0;   // 12
    virtual Nexa::IClientInitComponent* GetClientInitComponent() = 0;   // 13
    virtual Nexa::IPicAccessComponent* GetPicAccessComponent() = 0;     // 14
    virtual Nexa::IRecordAccessComponent* GetRecordAccessComponent() = 0; // 15
    virtual Nexa::IIvsDrawComponent* GetIvsDrawComponent() = 0;         // 16
    virtual Nexa::IPlaybackComponent* GetPlaybackComponent() = 0;       // 17
    virtual Nexa::IDownloadComponent* GetDownloadComponent() = 0;       // 18

protected:
    ~ITalManager() = default;
};

// What a UI plug-in's page is reached through: GetUIObject, then the UI object's view object, then the
// view object's widget. A null at any step means the plug-in has no page.
class IPluginViewObject
{
public:
    virtual ~IPluginViewObject() = default; // 0
    virtual void Reserved1() {}             // 1, not called by the client
    virtual QWidget* GetWidget() = 0;       // 2
};

class IPluginUIObject
{
public:
    virtual ~IPluginUIObject() = default;            // 0
    virtual IPluginViewObject* GetViewObject() = 0;  // 1
};

// The root object of a UI plug-in library (a Qt plug-in). Operations 0, 2 and 4 are never called by the
// client; they keep the positions of the others.
class IClientUIPluginAPI
{
public:
    virtual ~IClientUIPluginAPI() = default;                          // 0
    virtual std::string GetName() = 0;                                // 1
    virtual void Reserved2() {}                                       // 2
    virtual bool AddResource(IAbstractResourceManager* resource) = 0; // 3
    virtual void Reserved4() {}                                       // 4
    virtual bool Init() = 0;                                          // 5
    virtual void UnInit() = 0;                                        // 6
    virtual void Start() = 0;                                         // 7
    virtual void Stop() = 0;                                          // 8
    virtual IPluginUIObject* GetUIObject() = 0;                       // 9
};

} // namespace LXPluginAPI

#define LXPluginAPI_IClientUIPluginAPI_iid "com.LXPluginAPI.IClientUIPluginAPI(1.0)"
Q_DECLARE_INTERFACE(LXPluginAPI::IClientUIPluginAPI, LXPluginAPI_IClientUIPluginAPI_iid)
