<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>AboutSystem</name>
    <message>
        <source>Open File Is Wrong!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obtain Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network video monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General_KOVA_V2.0.0.4.T.2015.07.22</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Managed Dev Num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>36</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAccountModifyInfo</name>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserPassword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ConfirmPassword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>username is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two passwords do not match!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old passwords and New Passwords are the same password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Info error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Info ok!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to Delete this User?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete User Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete User Ok!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAccountRightSetting</name>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read user info failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Right ok!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Right error!</source>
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
</context>
<context>
    <name>CAccountSettings</name>
    <message>
        <source>New UserName:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Passord:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AddUserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModifyUserInfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModifyRight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two passwords do not match!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This UserName is Exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User ok!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAddDeviceDlg</name>
    <message>
        <source>Add Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud ID(Serial NO):</source>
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
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong serial format!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name is Empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only supports %1 channels!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is exist!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAlarmPeriod</name>
    <message>
        <source>Alarm period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week</source>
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
        <source>The BeginTime must before the EndTime!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAlarmSettings</name>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmSound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SoundFile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize the window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CatchPicture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grab interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audios (*.mp3 *.wma *.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Success!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAreaSelect</name>
    <message>
        <source>Select area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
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
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CChannelBar</name>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of Playback Channel is %1!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CChannelStatusDlg</name>
    <message>
        <source>Please enter the password again for the new user name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name:</source>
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
        <source>Cloud ID:</source>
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
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <name>CClientLogWidget</name>
    <message>
        <source>Client log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day without a log!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>txt File (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the backup file %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n log line(s) written to %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CColorControlDlg</name>
    <message>
        <source>Color control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to All Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Success!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CConfigHostDialog</name>
    <message>
        <source>Apply</source>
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
</context>
<context>
    <name>CConfigPageBase</name>
    <message>
        <source>TCP/IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PPOE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exception</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blind Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Loss Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDeviceConfigWidget</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether to restart immediately?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The netinfo has changed! Please add the device again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel&apos;s name is too long!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDeviceManagerDlg</name>
    <message>
        <source>Currently in the Round-Robin state, you can not add or remove devices!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one item in the left!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment added successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Device Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one item in the right!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Device Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device name has existing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device name  failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onvif device isn&apos;t support Modify IP!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only supports %1 channels!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is exist!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiskSettingConfig</name>
    <message>
        <source>Disk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncodeConfig</name>
    <message>
        <source>Encode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGeneralConfig</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CImageCaputure</name>
    <message>
        <source>Image manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realplay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No picture query!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as a new Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save image successful !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save image failed !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one item in the right!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sure to delete the selected pictures?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLocalSettingsDlg</name>
    <message>
        <source>Record Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SimpChinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Environment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start-up entry could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether to restart the system?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a path for capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path is too long!</source>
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
    <name>CMainFrame</name>
    <message>
        <source>Open All Channels to Record!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open all channels to record!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No writable record disk found: recording goes to the program&apos;s data folder!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No record disk is writable with enough free space to record on!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close All Channels to Record!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to close all channels to record!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeviceManage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecordAll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecordNone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoBuildNet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>have not added any device,please wait for the program to automatically  connect nearby device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CPU performance is too high, please use the Sub stream!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CloseRecordAll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel has no video!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the automatically modify IP function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait for the program to automatically add nearby devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a disk partition please</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start record failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop record failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is not online!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration time success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration time failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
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
        <source>Float Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel number is less than the number of windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close current window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rearrage all window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close all window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjusting timing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify deviceip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether to restart this device?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set floating success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel floating success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not Floating!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can Floating!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot device Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot device failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start talk failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Talk Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t float windows int roundrobin status!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It hasn&apos;t devices to float!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digital Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOVA</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainFrameClass</name>
    <message>
        <source>More function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2014-04-14 Wednesday 11:11:11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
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
    <name>CModifyDeviceIP</name>
    <message>
        <source>Modify device IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetMask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefaultGateWay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tcp Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device not found on the LAN, search again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto GetAddress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get ip success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please modify ip by hand!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get ip failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a complete IP address, mask and gateway!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subnet mask is not valid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IP address is the subnet&apos;s network or broadcast address!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gateway is not in the subnet of the IP address!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device&apos;s IP success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device&apos;s IP failed!The device isn&apos;t existing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify device&apos;s IP failed!User name or Password error!</source>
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
    <name>CMonthSelectWidget</name>
    <message>
        <source>January</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>February</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>March</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>April</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>May</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>June</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>July</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>August </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>September </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>October </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>November</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>December</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PreMonth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NextMonth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMyCloud</name>
    <message>
        <source>CMyCloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RePassword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetDASConfig</name>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerialNO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetDDNSConfig</name>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDNS Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetEmailConfig</name>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Server Need Safe Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect Server Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetFTPConfig</name>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max File Len</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetPPOEConfig</name>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetRTSPConfig</name>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetTCPIPConfig</name>
    <message>
        <source>Invalid IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adaptive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QualityPre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FluencyPre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TransMission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wired Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Http Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable High Speed Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Transmission Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submask address error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway address error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS address error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetTavoCloudConfig</name>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MTU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MTU must be between 100 and 1400</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetworkConfig</name>
    <message>
        <source>NetWork Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PPPOE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPtzCtrlPanel</name>
    <message>
        <source>ZoomReduce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZoomAdd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IrisReduce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IrisAdd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FocusReduce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FocusAdd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPtzPresetWidget</name>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not more than 30 characters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPtzTourWidget</name>
    <message>
        <source>Tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecordSettings</name>
    <message>
        <source>minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Reserve Space:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Packet Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the storage space is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay the early video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Record Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Span:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy To Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The BeginTime must be before the EndTime!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The EndTime must be after the BeginTime!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a plan to copy first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Sucess!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete the record plan?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSqlPtzManager</name>
    <message>
        <source>Cannot open database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to establish a database connection.
This example needs SQLite support. Please read the Qt SQL driver documentation for information how to build it.

Click Cancel to exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the store is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PTZ presets and tours could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CStreamSettings</name>
    <message>
        <source>CStreamSettings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BitRate(Kb/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I Frame Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video/Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static Encode Config</source>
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
        <source>Channel%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onvif device is not support Channel Config!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Device is not Online!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NVR device is not support Channel Config!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device has not offered bit rates yet: nothing was stored!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuring the device you need to set up after the restart to take effect, whether to restart the device now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HD1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BCIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QCIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QVGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVCD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QQVGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ND1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AHD-L/960H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AHD-M/720P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>960</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UXGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AHD-H/1080P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WUXGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.5M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1080N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>720N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIVX MPEG4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MS MPEG4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.263</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MJPG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FCC MPEG4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.265</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSystemInfoConfig</name>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrayMenu</name>
    <message>
        <source>ShowMainWnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserManagerConfig</name>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVideoDetectConfig</name>
    <message>
        <source>Alarm Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blind Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exception Handing</source>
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
    <name>CWaitingWidget</name>
    <message>
        <source>Auto Build Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWeekWidget</name>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWizardDlg</name>
    <message>
        <source>Please wait for the program to automatically add nearby devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a way to add some devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add devices automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add devices manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show next time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceManagerDlg</name>
    <message>
        <source>Device Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has been discovered devices:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has been added devices:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Modify IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormBuilder</name>
    <message>
        <source>Enable</source>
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
    <name>kova::encode</name>
    <message>
        <source>Worst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Better</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CBR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VBR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kova::localsettings</name>
    <message>
        <source>username is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name is too long (at most 31 characters)!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A user name may not begin with a dot!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A user name may not hold &quot;/&quot;, &quot;\&quot; or control characters!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
