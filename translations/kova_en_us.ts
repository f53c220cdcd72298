<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>CClient</name>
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
        <source>No Power</source>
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
        <source>have not added any device,please wait for the program to automatically  connect nearby device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait for the program to automatically add nearby devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOVA</source>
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
    <name>SecondStart</name>
    <message>
        <source>is runnig</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandInMainWindow</name>
    <message>
        <source>The live view is not built yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
