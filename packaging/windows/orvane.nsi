; The Windows installer: for the current user only (no administrator rights), into
; %LOCALAPPDATA%\Programs\Orvane, with a Start-menu shortcut and an uninstaller that keeps the
; user's data (%LOCALAPPDATA%\Orvane) unless asked to remove it. Installing over an older
; version replaces it in place.
;
; makensis -DVERSION=<x.y.z> -DSOURCE_DIR=<installation folder> -DFILES_LIST=<files.nsh>
;          -DICON=<orvane.ico> -DOUT_FILE=<setup.exe> [-DSIGN_COMMAND=<codesign-file>] orvane.nsi
; SIGN_COMMAND, when given, signs the uninstaller as makensis writes it into the installer.
; FILES_LIST holds one "Delete" line per installed file and one "RMDir" line per folder,
; deepest first (scripts/package writes it), so the uninstaller removes only what it installed.
; Silent use: setup.exe /S [/D=<folder>]; Uninstall.exe /S [/REMOVEDATA].

; A 64-bit installer for a 64-bit program (it also runs where no 32-bit layer is installed).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define APP_NAME "Orvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane"

!ifdef SIGN_COMMAND
!uninstfinalize '"${SIGN_COMMAND}" "%1"'
!endif

Name "${APP_NAME}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvane"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APP_NAME} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${APP_NAME}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 ${APP_NAME}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Orvane.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Vietnamese"

LangString RemoveData ${LANG_ENGLISH} "Remove my history and settings"
LangString RemoveData ${LANG_VIETNAMESE} "Xóa lịch sử và cài đặt của tôi"
LangString StillRunning ${LANG_ENGLISH} "Orvane is running. Close it, then try again."
LangString StillRunning ${LANG_VIETNAMESE} "Orvane đang chạy. Hãy đóng ứng dụng rồi thử lại."

Function .onInit
  SetShellVarContext current
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Section "${APP_NAME}" SecApp
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; A running program cannot be replaced: stop here rather than leave a mixed installation.
  ClearErrors
  ${If} ${FileExists} "$INSTDIR\Orvane.exe"
    FileOpen $0 "$INSTDIR\Orvane.exe" a
    ${If} ${Errors}
      MessageBox MB_ICONSTOP "$(StillRunning)" /SD IDOK
      Abort
    ${EndIf}
    FileClose $0
  ${EndIf}
  File /r "${SOURCE_DIR}/*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\Orvane.exe"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orvane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "-un.Program"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  !include "${FILES_LIST}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.$(RemoveData)" SecRemoveData
  RMDir /r "$LOCALAPPDATA\Orvane"
SectionEnd

Function un.onInit
  SetShellVarContext current
  !insertmacro MUI_UNGETLANGUAGE
  ; Silent uninstalls remove the user's data only when asked with /REMOVEDATA.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecRemoveData} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
