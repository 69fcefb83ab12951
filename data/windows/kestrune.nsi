; The installer of the Windows program: a per-user install that needs no
; administrator, into %LOCALAPPDATA%\Programs\Kestrune, with a Start-menu
; shortcut and an uninstaller in the user's Apps list.
;
; Built by scripts/windows/package.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=3.2 -DEXE=<Kestrune.exe> -DOUTFILE=<setup.exe> \
;            [-DSIGN=<signing command>] kestrune.nsi

; A 64-bit installer for the 64-bit program.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

; The uninstaller is made inside makensis and packed straight into the setup:
; the signing command (it signs the file named in place) runs on it there.
; Windows checks the uninstaller's own signature when it is started.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!include "MUI2.nsh"

!define PRODUCT "NivoKestrune"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kestrune"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "CompanyName" "Nivo"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Nivo"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kestrune.exe"

; A running program holds its exe open: Windows would refuse to replace or
; delete it, leaving half an install behind. The program's single-instance
; mutex says whether it runs (in this session).
!macro WAIT_UNTIL_CLOSED
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "NivoKestrune") p .r0'
    StrCmp $0 0 closed
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} 正在运行，请先关闭它，再点击“重试”。" /SD IDCANCEL IDRETRY retry
    Abort
  closed:
!macroend

Function .onInit
  !insertmacro WAIT_UNTIL_CLOSED
FunctionEnd

Function un.onInit
  !insertmacro WAIT_UNTIL_CLOSED
FunctionEnd

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
; The uninstaller asks whether the settings go too; they stay unless ticked.
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "-Program"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=Kestrune.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Kestrune.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Nivo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kestrune.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "-un.Program"
  SetShellVarContext current
  Delete "$INSTDIR\Kestrune.exe"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The program's own start-at-logon entry: it would point at a missing file;
  ; and Windows' record of the user's choice for it, left otherwise.
  DeleteRegValue HKCU "${RUN_KEY}" "Kestrune"
  DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run" "Kestrune"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.删除设置 (Kestrune.ini)" UnSettings
  SetShellVarContext current
  Delete "$INSTDIR\Kestrune.ini"
  Delete "$INSTDIR\Kestrune-dry-run.log"
  Delete "$APPDATA\Kestrune\Kestrune.ini"
  Delete "$APPDATA\Kestrune\Kestrune-dry-run.log"
  RMDir "$APPDATA\Kestrune"
SectionEnd

Section "-un.Folder"
  ; Only when empty: kept settings keep their folder.
  RMDir "$INSTDIR"
SectionEnd
