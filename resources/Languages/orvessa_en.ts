<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>VudeveFunc</name>
    <message>
        <source>REALPLAY-MODULE</source>
        <translation>Live View</translation>
    </message>
    <message>
        <source>ACS-MODULE</source>
        <translation>Access Control</translation>
    </message>
    <message>
        <source>VDP-MODULE</source>
        <translation>Video Intercom</translation>
    </message>
    <message>
        <source>TVWALL-MODULE</source>
        <translation>Video Wall</translation>
    </message>
    <message>
        <source>EVENT-MODULE</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>ALARMHOST-MODULE</source>
        <translation>Alarm Host</translation>
    </message>
    <message>
        <source>TARGETDETECT-MODULE</source>
        <translation>Target Detection</translation>
    </message>
    <message>
        <source>FACEDETECT-MODULE</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>IOT-MODULE</source>
        <translation>IoT Report</translation>
    </message>
    <message>
        <source>PLAYBACK-MODULE</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>PERSONCOUNT-MODULE</source>
        <translation>People Count</translation>
    </message>
    <message>
        <source>HOT-IMAGE-MODULE</source>
        <translation>Heat Map</translation>
    </message>
    <message>
        <source>LOG-MODULE</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>THM-IMAGE-MODULE</source>
        <translation>Thermal Report</translation>
    </message>
    <message>
        <source>DEV_MANAGE-MODULE</source>
        <translation>Device Manager</translation>
    </message>
    <message>
        <source>DEV_CFG-MODULE</source>
        <translation>Device Config</translation>
    </message>
    <message>
        <source>EVENT_CFG-MODULE</source>
        <translation>Event Config</translation>
    </message>
    <message>
        <source>TOUR-MODULE</source>
        <translation>Tour &amp; Task</translation>
    </message>
    <message>
        <source>STORAGE-MODULE</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>USER-MODULE</source>
        <translation>User Manager</translation>
    </message>
    <message>
        <source>DEFAULTPAGE-MODULE</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Attendance</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>REALPLAY-MODULE</source>
        <translation>Live View</translation>
    </message>
    <message>
        <source>ACS-MODULE</source>
        <translation>Access Control</translation>
    </message>
    <message>
        <source>VDP-MODULE</source>
        <translation>Video Intercom</translation>
    </message>
    <message>
        <source>TVWALL-MODULE</source>
        <translation>Video Wall</translation>
    </message>
    <message>
        <source>EVENT-MODULE</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>ALARMHOST-MODULE</source>
        <translation>Alarm Host</translation>
    </message>
    <message>
        <source>Attendance</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <source>TARGETDETECT-MODULE</source>
        <translation>Target Detection</translation>
    </message>
    <message>
        <source>FACEDETECT-MODULE</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>IOT-MODULE</source>
        <translation>IoT Report</translation>
    </message>
    <message>
        <source>PLAYBACK-MODULE</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>PERSONCOUNT-MODULE</source>
        <translation>People Count</translation>
    </message>
    <message>
        <source>HOT-IMAGE-MODULE</source>
        <translation>Heat Map</translation>
    </message>
    <message>
        <source>LOG-MODULE</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>THM-IMAGE-MODULE</source>
        <translation>Thermal Report</translation>
    </message>
    <message>
        <source>DEV_MANAGE-MODULE</source>
        <translation>Device Manager</translation>
    </message>
    <message>
        <source>DEV_CFG-MODULE</source>
        <translation>Device Config</translation>
    </message>
    <message>
        <source>EVENT_CFG-MODULE</source>
        <translation>Event Config</translation>
    </message>
    <message>
        <source>TOUR-MODULE</source>
        <translation>Tour &amp; Task</translation>
    </message>
    <message>
        <source>STORAGE-MODULE</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>USER-MODULE</source>
        <translation>User Manager</translation>
    </message>
</context>
<context>
    <name>HomePageContainer</name>
    <message>
        <source>realplay details</source>
        <translation>Watch live video from your cameras</translation>
    </message>
    <message>
        <source>ACS details</source>
        <translation>Open doors and follow access records</translation>
    </message>
    <message>
        <source>VDP details</source>
        <translation>Answer door stations and review calls</translation>
    </message>
    <message>
        <source>TV-WALL details</source>
        <translation>Put video on the decoder walls</translation>
    </message>
    <message>
        <source>alarm details</source>
        <translation>Review and handle alarm events</translation>
    </message>
    <message>
        <source>alarmhost details</source>
        <translation>Arm, disarm and watch alarm hosts</translation>
    </message>
    <message>
        <source>attendance details</source>
        <translation>Attendance records and reports</translation>
    </message>
    <message>
        <source>targetdetect details</source>
        <translation>Find detected people and vehicles</translation>
    </message>
    <message>
        <source>facedetect details</source>
        <translation>Find and compare detected faces</translation>
    </message>
    <message>
        <source>IOT details</source>
        <translation>Readings of connected sensors</translation>
    </message>
    <message>
        <source>playback details</source>
        <translation>Play back and download recordings</translation>
    </message>
    <message>
        <source>personcount details</source>
        <translation>People-counting statistics</translation>
    </message>
    <message>
        <source>hotimage details</source>
        <translation>Heat-map reports of busy areas</translation>
    </message>
    <message>
        <source>log details</source>
        <translation>Search client, alarm and device logs</translation>
    </message>
    <message>
        <source>THM image details</source>
        <translation>Temperature reports of thermal cameras</translation>
    </message>
    <message>
        <source>device management details</source>
        <translation>Add, edit and find devices</translation>
    </message>
    <message>
        <source>device config details</source>
        <translation>Set up device parameters</translation>
    </message>
    <message>
        <source>alarm cfg details</source>
        <translation>Alarm schemes and their linkages</translation>
    </message>
    <message>
        <source>tour details</source>
        <translation>Tours and monitor task plans</translation>
    </message>
    <message>
        <source>Vaultor details</source>
        <translation>Recording storage on this computer</translation>
    </message>
    <message>
        <source>user details</source>
        <translation>Users, roles and their rights</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Configration</source>
        <translation>Configuration</translation>
    </message>
</context>
<context>
    <name>UserRoleVudeve</name>
    <message>
        <source>SystemCfg</source>
        <translation>System Config</translation>
    </message>
</context>
<context>
    <name>FlowStatisticsMainForm</name>
    <message>
        <source>FlowStatisticsForm</source>
        <translation>Flow Statistics</translation>
    </message>
    <message>
        <source>PassengerStatisticsForm</source>
        <translation>Passenger Statistics</translation>
    </message>
</context>
</TS>
