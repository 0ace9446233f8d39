@echo off
rem Demo installer: it installs nothing, it only shows that it was started.
set "name=Spreadsheets"
set "log=%TEMP%\disc-catalog-demo.log"
echo %TIME% %name%: installer started in %CD%>> "%log%"
rem Notepad shows the log as the message: Windows and Wine both have it.
start "%name%" notepad.exe "%log%"
