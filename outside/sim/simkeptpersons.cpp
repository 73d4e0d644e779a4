#include "sim/simkeptpersons.h"

#include <algorithm>
#include <sstream>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include "sim/simtypes.h"

namespace Sim {

namespace {
template <typename Numbers>
std::string ListOf(const Numbers& values)
{
    std::string text;
    for (const auto value : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

std::vector<int> IntsOf(const char* text)
{
    std::vector<int> values;
    for (const QString& item : QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.push_back(item.toInt());
    return values;
}

std::array<int32_t, 6> TimeOf(const char* text)
{
    std::array<int32_t, 6> time{};
    const std::vector<int> values = IntsOf(text);
    for (size_t i = 0; i < time.size() && i < values.size(); ++i)
        time[i] = values[i];
    return time;
}

std::string Base64Of(const std::vector<char>& bytes)
{
    return QByteArray(bytes.data(), int(bytes.size())).toBase64().toStdString();
}

std::vector<char> BytesOf(const char* text)
{
    const QByteArray bytes = QByteArray::fromBase64(QByteArray(text));
    return std::vector<char>(bytes.begin(), bytes.end());
}

void WriteCard(pugi::xml_node node, const SimCard& card)
{
    node.append_attribute("no") = card.cardNo.c_str();
    node.append_attribute("personId") = card.personId.c_str();
    node.append_attribute("person") = card.personName.c_str();
    node.append_attribute("valid") = card.valid;
    node.append_attribute("password") = card.password.c_str();
    node.append_attribute("type") = card.cardType;
    node.append_attribute("room") = card.room.c_str();
    node.append_attribute("status") = card.status;
    node.append_attribute("fingerprints") = card.fingerprints;
    node.append_attribute("fingerprintSize") = card.fingerprintSize;
    node.append_attribute("photo") = card.photo;
    node.append_attribute("face") = card.face;
    node.append_attribute("recordNo") = card.recordNo;
    node.append_attribute("doors") = ListOf(card.doors).c_str();
    node.append_attribute("sections") = ListOf(card.timeSections).c_str();
    node.append_attribute("extended") = card.extended;
    node.append_attribute("from") = ListOf(card.validFrom).c_str();
    node.append_attribute("to") = ListOf(card.validTo).c_str();
    node.append_attribute("useCount") = card.useCount;
    node.append_attribute("firstEnter") = card.firstEnter;
    node.append_attribute("handicapped") = card.handicapped;
    node.append_attribute("identityCard") = card.identityCard.c_str();
    node.append_attribute("antiPassDoors") = ListOf(card.antiPassDoors).c_str();
    node.append_attribute("antiPassResetSecs") = card.antiPassResetSecs;
}

SimCard ReadCard(const pugi::xml_node& node)
{
    SimCard card;
    card.cardNo = node.attribute("no").as_string();
    card.personId = node.attribute("personId").as_string();
    card.personName = node.attribute("person").as_string();
    card.valid = node.attribute("valid").as_bool(true);
    card.password = node.attribute("password").as_string();
    card.cardType = node.attribute("type").as_int(0);
    card.room = node.attribute("room").as_string();
    card.status = node.attribute("status").as_int(0);
    card.fingerprints = node.attribute("fingerprints").as_int(0);
    card.fingerprintSize = node.attribute("fingerprintSize").as_int(256);
    card.photo = node.attribute("photo").as_bool(false);
    card.face = node.attribute("face").as_bool(false);
    card.recordNo = node.attribute("recordNo").as_int(0);
    card.doors = IntsOf(node.attribute("doors").as_string());
    card.timeSections = IntsOf(node.attribute("sections").as_string());
    card.extended = node.attribute("extended").as_bool(false);
    card.validFrom = TimeOf(node.attribute("from").as_string());
    card.validTo = TimeOf(node.attribute("to").as_string());
    card.useCount = node.attribute("useCount").as_int(0);
    card.firstEnter = node.attribute("firstEnter").as_int(0);
    card.handicapped = node.attribute("handicapped").as_int(0);
    card.identityCard = node.attribute("identityCard").as_string();
    card.antiPassDoors = IntsOf(node.attribute("antiPassDoors").as_string());
    card.antiPassResetSecs = node.attribute("antiPassResetSecs").as_int(0);
    return card;
}
} // namespace

const char* KeptPersonsSection()
{
    return "Persons";
}

std::string KeptPersonsXml(const DeviceRecord& device)
{
    pugi::xml_document document;
    pugi::xml_node persons = document.append_child("Kept");
    persons.append_attribute("nextRecordNo") = device.authority.nextRecordNo;
    for (const SimCard& card : device.cards)
        WriteCard(persons.append_child("Card"), card);
    for (const SimDoorPassword& password : device.doorPasswords) {
        pugi::xml_node node = persons.append_child("Password");
        node.append_attribute("userId") = password.userId.c_str();
        node.append_attribute("password") = password.password.c_str();
        node.append_attribute("recordNo") = password.recordNo;
        node.append_attribute("doors") = ListOf(password.doors).c_str();
        node.append_attribute("sections") = ListOf(password.timeSections).c_str();
        node.append_attribute("extended") = password.extended;
        node.append_attribute("from") = ListOf(password.validFrom).c_str();
        node.append_attribute("to") = ListOf(password.validTo).c_str();
    }
    for (const auto& face : device.authority.faces) {
        pugi::xml_node node = persons.append_child("Face");
        node.append_attribute("personId") = face.first.c_str();
        node.append_attribute("name") = face.second.name.c_str();
        for (const std::vector<char>& feature : face.second.features)
            node.append_child("Feature").text() = Base64Of(feature).c_str();
        for (const std::vector<char>& photo : face.second.photos)
            node.append_child("Photo").text() = Base64Of(photo).c_str();
    }
    std::ostringstream text;
    persons.print(text, "", pugi::format_raw);
    return text.str();
}

bool ReadKeptPersons(const std::string& xml, DeviceRecord* device)
{
    pugi::xml_document document;
    if (!document.load_string(("<s>" + xml + "</s>").c_str()))
        return false;
    const pugi::xml_node persons = document.child("s").child("Kept");
    if (!persons)
        return false;
    std::vector<SimCard> cards;
    for (const pugi::xml_node node : persons.children("Card"))
        cards.push_back(ReadCard(node));
    std::vector<SimDoorPassword> passwords;
    for (const pugi::xml_node node : persons.children("Password")) {
        SimDoorPassword password;
        password.userId = node.attribute("userId").as_string();
        password.password = node.attribute("password").as_string();
        password.recordNo = node.attribute("recordNo").as_int(0);
        password.doors = IntsOf(node.attribute("doors").as_string());
        password.timeSections = IntsOf(node.attribute("sections").as_string());
        password.extended = node.attribute("extended").as_bool(false);
        password.validFrom = TimeOf(node.attribute("from").as_string());
        password.validTo = TimeOf(node.attribute("to").as_string());
        passwords.push_back(password);
    }
    std::map<std::string, SimFace> faces;
    for (const pugi::xml_node node : persons.children("Face")) {
        SimFace& face = faces[node.attribute("personId").as_string()];
        face.name = node.attribute("name").as_string();
        for (const pugi::xml_node item : node.children("Feature"))
            face.features.push_back(BytesOf(item.text().as_string()));
        for (const pugi::xml_node item : node.children("Photo"))
            face.photos.push_back(BytesOf(item.text().as_string()));
    }
    device->cards = std::move(cards);
    device->doorPasswords = std::move(passwords);
    device->authority.faces = std::move(faces);
    device->authority.nextRecordNo = std::max(device->authority.nextRecordNo, persons.attribute("nextRecordNo").as_int(1));
    return true;
}

} // namespace Sim
