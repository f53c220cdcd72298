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
    <message>
        <source>A user name may not hold invisible or formatting characters, nor begin or end with a space!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This user name looks like the user &quot;%1&quot;: choose another!</source>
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
    <name>CAlarmInputConfig</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPC Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MobileMsg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MultiMedia</source>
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
    <name>CAlarmPromptConfig</name>
    <message>
        <source>Camera Masking:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Masking File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Loss:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Loss File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Full:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Full File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Error:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Error File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link video type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The alarm sound settings cannot be saved for this user</source>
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
    <message>
        <source>Video Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO Alarm</source>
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
    <name>CCameraParamConfig</name>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HandOper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day/Night Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicolor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BlackWhite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indoor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outdoor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day NT Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Night NT Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AGC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wide Dynamic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow shutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Default 50)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNC Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR_CUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SyncSwitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSwitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anti flashing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Iris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Swap</source>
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
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCaptureDialog</name>
    <message>
        <source>Capture Infomation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CloudID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory</source>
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
    <name>CDSTSettingDlg</name>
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
        <source>August</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>September</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>October</source>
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
        <source>First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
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
        <source>DST setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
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
    <message>
        <source>Remote configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDeviceItemWidget</name>
    <message>
        <source>Channel</source>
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
    <message>
        <source>Please select one item in the list above!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one item in the list below!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDeviceUpgrade</name>
    <message>
        <source>Device Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the devices which you want to upgrade!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>During the upgrade, do not modify the device, remove the device, restart the device or close this window!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate of progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no need</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select upgrade file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is unlogined,and can&apos;t upgrade!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the need to upgrade device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade failed,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upgrade  success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device is restart!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send data!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upgrade is under way!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid wifi drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid compalible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid vendor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update part fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No enough Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is not existing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unkown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDigitalMapWidget</name>
    <message>
        <source>Digital Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RealPlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiskConfig</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read/Wirte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redundant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record StartTime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record EndTime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R/W Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Only Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redundant Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partition</source>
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
        <source>Please select a storage!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment As Work Disk ,can be read or written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot Only, Are You Sure to Execute?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment Read Only, All the Video Record will not be Covered, Are You Sure to Execute?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Operation will Set the Storage Equipment As Redundant Disk, and Store Redundancy Only, Are You Sure to Execute?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, Click Cancel to Suspend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are You Sure to Execute?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Just read the disk can not be partitioned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partition success,Need to reboot!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format has finished!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save config failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiskPartitionWidget</name>
    <message>
        <source>Partiton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Partition</source>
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
        <source>Record partition size can not be less than 1G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap partition size can not be less than 1G</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiskSettingConfig</name>
    <message>
        <source>Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncodeConfig</name>
    <message>
        <source>Encode Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncodeMediaConfig</name>
    <message>
        <source>This channel has no encode settings on the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The extra stream does not fit the device&apos;s encoding capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>baseline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>main profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high profile</source>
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
    <message>
        <source>Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression</source>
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
        <source>Static Encode Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncodeOverlayConfig</name>
    <message>
        <source>Unsupport character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CEncodeOverlayConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anti Shake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regin Mask Overlay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncodeSnapShotConfig</name>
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
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CExceptionHandling</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGeneralConfig</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CameraParam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay</source>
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
    <name>CLogInfoDevice</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SystemManager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ConfigOperation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StorageManager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmEvent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecordOperation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserManager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FileAccess</source>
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
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search failed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The EndTime must be after the BeginTime!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The BeginTime must be before the EndTime!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nat Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save System State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Driver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ClearDriver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Access Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timing Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Latch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loss Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blind Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Split</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage Low Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage Not Exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Conflict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetCommon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetDNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MotionDetect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Widget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSD Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetDHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EncodeStaticParamV2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetDDNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetEmail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetNTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetPPPoE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wifi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS485</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Driver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StorageNotExist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetIP Conflict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RemoteDeviceV3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net3G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmServer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DecodeParam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correspondent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetAlarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZAlarmProtocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AccountManual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExUserMap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeZone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VideoOut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CarPlate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EncodeStaticParam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ParameterEx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetAbort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ParamEx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FtpAutoUpload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TranCommData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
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
    <message>
        <source>It hasn&apos;t online devices to float!</source>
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
    <name>CNet3GConfig</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TD-SCDMA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WCDMA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CDMA1X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPRS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EVDO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dial Num</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>---------------------------------------------------</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetARSPConfig</name>
    <message>
        <source>CNetARSPConfig</source>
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
        <source>Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Interval</source>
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
        <source>Domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port must be between 1 and 65535</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetAlarmCenterConfig</name>
    <message>
        <source>CNetAlarmCenterConfig</source>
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
        <source>Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port must be between 1 and 65535</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetDASConfig</name>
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
    <name>CNetDHCPConfig</name>
    <message>
        <source>CNetDHCPConfig</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetDomainServerSetConfig</name>
    <message>
        <source>CNetDomainServerSetConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart</source>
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
    <name>CNetIPFiliter</name>
    <message>
        <source>CNetIPFiliter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restrict Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White list</source>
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
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP is HostIP!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP is existed in BannedList !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP is existed in TrustList !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list holds 64 addresses already!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one item!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetKeyBoardConfig</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TransferPro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetLocalSDKPlatformConfig</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetISP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISP_AUTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISP_TELCOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISP_UNIONCOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISP_CNC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISP_MOBILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISP_USER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DomionID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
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
        <source>Media Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetService</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback Mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetMobileConfig</name>
    <message>
        <source>CNetMobileConfig</source>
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
    <message>
        <source>Port must be between 1 and 65535</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetMultiCast</name>
    <message>
        <source>CNetMultiCast</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetNTPConfig</name>
    <message>
        <source>GMT+00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+01:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+02:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+03:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+03:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+04:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+04:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+05:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+05:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+05:45</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+06:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+06:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+07:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+08:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+09:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+09:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+10:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+11:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+12:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT+13:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-01:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-02:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-03:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-03:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-04:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-05:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-06:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-07:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-08:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-09:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-10:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-11:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GMT-12:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CNetNTPConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port must be between 1 and 65535</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetPMSConfig</name>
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
        <source>BoxID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MaxSub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Port must be between 1 and 65535</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetPPOEConfig</name>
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
    <name>CNetPhoneConfig</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhoneNum1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhoneNum2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhoneNum3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SendTimes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetPhoneMultiMediaMsgConfig</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhoneNum1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhoneNum2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhoneNum3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GateWayDomain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GateWayPort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MmscDomain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MmscPort</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetRTSPConfig</name>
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
    <name>CNetSPVMNConfig</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerSerialNo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerDNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SerPort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DevNo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RegPasswd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LocalSer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RegEffect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HeartBeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ChanSerialNo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmLevel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmSerialNo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--------------------------------------------------------------------------------</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetTCPIPConfig</name>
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
    <name>CNetUPNPConfig</name>
    <message>
        <source>CNetUPNPConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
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
        <source>Mobile Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPNP Tip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetVPNConfig</name>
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
        <source>ServerName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetVantorConfig</name>
    <message>
        <source>CNetVantorConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainAddress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AddressTips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainPort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PortTips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExtraAddress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExtraPort</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNetWifiConfig</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AuthMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryp Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PPPoE Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SubMask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default GateWay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SetGatewayFailed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NoSignal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VeryLow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VeryGood</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excellent</source>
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
    <name>CPTZConfig</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This channel has no PTZ settings on the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPlayBackDlg</name>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Narrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close PlayBack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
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
        <source>Please select one window!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap picture failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel%1: playback stopped, no picture from the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No channel has recordings on this day: choose a day the calendar marks!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click the time line at the time to play from!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel%1: playback stopped: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPlaybackRecordList</name>
    <message>
        <source>Channel Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H264 to AVI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a record file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record (*.H264 *.h264)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup the Record Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record (*.AVI *.avi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H264 to AVI failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Backup Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Backup Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup the Record Failed,please try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPlaybackRecordListDlg</name>
    <message>
        <source>PlayFile Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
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
    <name>CRecordConfig</name>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRecordConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecordLen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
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
    <name>CResumeDefaultConfig</name>
    <message>
        <source>AllDefault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeneralConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EncodeConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecordConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetService</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetCommonConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CommConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserManager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DisplayConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CameraPara</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the items you want to restore default!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSnapConfig</name>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSnapConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SnapSetting</source>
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
    <name>CSystemConfig</name>
    <message>
        <source>TimeZone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YYMMDD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMDDYY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DDMMYY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation When Disk Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StopRecord</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OverWrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standby Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSystemInfoConfig</name>
    <message>
        <source>System Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSystemVersion</name>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expansion Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm In Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Out Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nat Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting DNS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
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
    <name>CUserManagerAddGroup</name>
    <message>
        <source>GroupName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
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
        <source>group name can not contain .[ ] %\  can not begin with &amp;, also can not be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Group Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Group Success!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserManagerAddUser</name>
    <message>
        <source>Sharable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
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
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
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
        <source>user name can not contain .[ ] %\  can not begin with &amp;, also can not be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Password is not the same with the Confirm Password !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User Success!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserManagerConfig</name>
    <message>
        <source>Add Group Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ErrorName!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Group Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModUser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModPassword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AddUser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AddGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeleteUser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeleteGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of users isn&apos;t more than 60 !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of groups isn&apos;t more than 50 !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Select One User!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete this User?</source>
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
        <source>Delete User Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete User Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Password Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify User Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmIO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoMaintain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ChannelTitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CommConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CtrlPanel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefaultConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DelLog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EncodeConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeneralConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModifyLanguage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModifyVideoMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NetConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OutputConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZControl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PtzConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QueryLog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TourConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecordConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ShutDown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StorageManager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SysInfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SysUpgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talk_01</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VideoConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPCCamera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DigitalManager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ColorConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TVadjustConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmOutConfig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ImExport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The User is Existing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Group is Existing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The User is not Existing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Password is Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The User is Reserved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authority</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserManagerDeleteGroup</name>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GroupName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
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
        <source>Delete Group Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It exists Users in this Group!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Group is not existing!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Group Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserManagerHost</name>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserManagerModifyPassword</name>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Password</source>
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
        <source>The New Password is not the same with the Confirm Password !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Password Success!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserManagerModifyUser</name>
    <message>
        <source>Sharable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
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
        <source>user name can not contain .[ ] %\  can not begin with &amp;, also can not be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify User Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify User Success!</source>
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
    <name>FileBrowser</name>
    <message>
        <source>No file browser could be opened</source>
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
    <name>PictureFile</name>
    <message>
        <source>The picture is too large to show: %1 x %2 pixels (at most %3 million pixels).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture cannot be read: the file is damaged or incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a picture that can be shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture file is not there: it was moved or deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(*.bmp *.png *.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is not read: its path is a link, a folder or a special file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture file cannot be opened: this user may not read it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSubWidget</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordBinding</name>
    <message>
        <source>Sunday</source>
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
        <source>All days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This channel has no settings on the device</source>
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
    <name>StartUp</name>
    <message>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot start: its data could not be opened.

%2

The file may be damaged, or its folder may not be writable. It has been left as it is.</source>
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
<context>
    <name>recordbackup</name>
    <message>
        <source>the record file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the target cannot be replaced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>recordlist</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IOAlarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MotionAlarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
