#pragma once

#include <string>
#include <vector>

#include <QString>
#include <pugixml.hpp>

#include "meridlogic/meridlogicrecords.h"

// The device-list files of the device manager page: written in the "DeviceManager" layout version "2.0"
// (passwords scrambled), read in that layout, in its version "1.0" (passwords in Base64) and in the
// organisation layout. The readers take only devices the device list does not hold yet, and no more than
// the setting "MaxDeviceCount" allows beside the rows the list shows.
class DevListFile
{
public:
    // Writes every device of the device logic service; the file is replaced whole, so a failed write
    // leaves what was there before. The caller has turned backslashes into slashes.
    static bool SaveDeviceAsXml(const QString& path);
    // Appends to out the devices of the file to import. False (out unchanged) when the path is no ".xml"
    // file, the file cannot be read or parsed, or it has none of the three layouts. listedRows: the rows
    // the device list shows now. notTaken (may be null) receives how many devices of the file were not
    // taken: already listed, or beyond the limit.
    static bool GetDeviceInfoFromLocalFile(QString path, std::vector<MeridLogic::LogicDeviceInfo>& out,
                                           int listedRows, int* notTaken = nullptr);

    static bool LoadDeviceNodeFromV1Xml(const pugi::xml_node& root, std::vector<MeridLogic::LogicDeviceInfo>& out,
                                        int listedRows);
    static bool LoadDeviceNodeFromV2001Xml(const pugi::xml_node& root,
                                           std::vector<MeridLogic::LogicDeviceInfo>& out, int listedRows);
    static bool LoadDeviceNodeFromOrganizationXml(const pugi::xml_node& department,
                                                  std::vector<MeridLogic::LogicDeviceInfo>& out, int listedRows);

    // True when the device logic service holds a device of that name, or of that address with the same
    // connection kind (and, for kind 0, the same port).
    static bool IsDeviceAlreadyAdded(const std::string& name, const std::string& address, int port, int connectKind);
    static std::string DecodeOrganizationPassword(const std::string& text);

    // The buffer every Base64 field is decoded into; a field that decodes to more is refused.
    static constexpr int kBase64BufferSize = 2048;
    // The format label the version "2.0" passwords are scrambled with.
    static constexpr const char* kPasswordTag = "V2.00.1";
};
