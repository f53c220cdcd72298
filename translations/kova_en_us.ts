<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>CClient</name>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ClounID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP/Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login to this client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout to this client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client system is min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show the client system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot this client!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open device manager widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add all devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete all devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>farm </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add device by cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close device manager widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>catch picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the playback widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed the play date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed play channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate Playback file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup the play file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup the h264 play file to avi file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>playback channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the playback widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed the window num be </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns the display by one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns the display by four</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating wnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the config widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed the system config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed the record setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed the stream setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed the alarm setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify account info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify account right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the config widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start record of all devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop record of all devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start auto build net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed wnd proportion info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start preview by main stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start preview by sub stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start talk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop talk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ptz operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changed video color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update device time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reboot device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>modify device ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open device config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set the wnd floating property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close current floating wnd!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rearrange floating wnds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close all floating wnds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show main wnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed wnd by devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Image Manager Widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Digital Map Widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Client Log Widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Device Upgrade Widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> About System Widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknow Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Blind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Analyse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MonitorProj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeviceManger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmLink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoBulidNet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeviceConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModifyIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CatchPicture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StreamSetting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RoundRobin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Not Exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect Server Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group Not Exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Not Exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Channel Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name Is Exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User is Locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In BlackList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take effect affter reboot device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnknownError</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User is in blacklit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Happening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeOut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SoSo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLoginDlg</name>
    <message>
        <source>Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identification failed: user is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identification failed: user isn&apos;t the logining user!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identification failed: user or password error!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMessageBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMonitorToolBar</name>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMonitorWidget</name>
    <message>
        <source>Window Proportion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4:3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16:9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SubStream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CloseStream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVideoWidget</name>
    <message>
        <source>Chl:%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecondStart</name>
    <message>
        <source>is runnig</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandInMainWindow</name>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices found on the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices of this client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
