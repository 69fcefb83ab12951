; The installer of the Windows program: a per-user install that needs no
; administrator, into %LOCALAPPDATA%\Programs\Kestrune, with a Start-menu
; shortcut and an uninstaller in the user's Apps list.
;
; With /ALLUSERS (silently: Setup.exe /S /ALLUSERS), as software deployment
; runs it: a machine-wide install into %ProgramFiles%\Kestrune, the shortcut
; in every user's Start menu, the program started at every user's logon
; (the machine's Run key) and the uninstaller in the machine's Apps list.
; Only this mode asks for elevation: started without it, the setup starts
; itself elevated and ends with that run's exit code. Its uninstaller
; removes what it wrote, and needs elevation alike.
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
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "NivoKestrune"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define STARTUP_APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
!define PER_USER_DIR "$LOCALAPPDATA\Programs\Kestrune"
!define MACHINE_DIR "$PROGRAMFILES64\Kestrune"

; "1" for the machine-wide install (and its uninstaller), else empty.
Var MachineWide

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${PER_USER_DIR}"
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

; Without an administrator's token, runs this program again elevated, with
; the same arguments, waits for it and quits with its exit code; a refused
; elevation quits with ERROR_ELEVATION_REQUIRED (740).
!macro ELEVATE_OR_QUIT
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    ${GetParameters} $1
    ; SHELLEXECUTEINFOW on x64, padded by hand: SEE_MASK_NOCLOSEPROCESS and
    ; SEE_MASK_NOASYNC, the verb "runas", SW_SHOWNORMAL.
    System::Call '*(i 112, i 0x140, p $HWNDPARENT, w "runas", w "$EXEPATH", w "$1", p 0, i 1, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r2'
    System::Call 'shell32::ShellExecuteExW(p r2) i .r3'
    ${If} $3 == 0
      System::Free $2
      MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} 的全机安装需要管理员权限。" /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
    System::Call '*$2(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r4)'
    System::Free $2
    System::Call 'kernel32::WaitForSingleObject(p r4, i -1)'
    System::Call 'kernel32::GetExitCodeProcess(p r4, *i .r5)'
    System::Call 'kernel32::CloseHandle(p r4)'
    SetErrorLevel $5
    Quit
  ${EndIf}
!macroend

!macro READ_MODE
  StrCpy $MachineWide ""
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${IfNot} ${Errors}
    StrCpy $MachineWide 1
  ${EndIf}
!macroend

Function .onInit
  !insertmacro READ_MODE
  ${If} $MachineWide == 1
    !insertmacro ELEVATE_OR_QUIT
    ; Where a machine-wide install went before, else Program Files; a
    ; folder given with /D stays. (The per-user folder is read before the
    ; shell context changes, which moves $LOCALAPPDATA.)
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $INSTDIR == "${PER_USER_DIR}"
    ${OrIf} $INSTDIR == $0
      ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
      ${If} $0 == ""
        StrCpy $0 "${MACHINE_DIR}"
      ${EndIf}
      StrCpy $INSTDIR $0
    ${EndIf}
    SetShellVarContext all
  ${EndIf}
  !insertmacro WAIT_UNTIL_CLOSED
FunctionEnd

Function un.onInit
  ; The machine's uninstall entry starts it with /ALLUSERS; so does one
  ; found in the machine-wide folder.
  !insertmacro READ_MODE
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    StrCpy $MachineWide 1
  ${EndIf}
  ${If} $MachineWide == 1
    !insertmacro ELEVATE_OR_QUIT
  ${EndIf}
  !insertmacro WAIT_UNTIL_CLOSED
FunctionEnd

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
; The uninstaller asks whether the settings go too; they stay unless ticked.
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; SHCTX is HKCU for the per-user install and HKLM for the machine-wide one,
; as $SMPROGRAMS follows the shell context.
Section "-Program"
  ${If} $MachineWide == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "/oname=Kestrune.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Kestrune.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Nivo"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kestrune.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ${If} $MachineWide == 1
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /ALLUSERS'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /ALLUSERS /S'
    ; Every user's logon starts it, marked as started at logon.
    WriteRegStr HKLM "${RUN_KEY}" "Kestrune" '"$INSTDIR\Kestrune.exe" au'
  ${Else}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  ${EndIf}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "-un.Program"
  ${If} $MachineWide == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Delete "$INSTDIR\Kestrune.exe"
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The program's own start-at-logon entry: it would point at a missing file;
  ; and Windows' record of the user's choice for it, left otherwise. The
  ; machine-wide install's entry is the machine's, with the machine's record.
  DeleteRegValue SHCTX "${RUN_KEY}" "Kestrune"
  DeleteRegValue SHCTX "${STARTUP_APPROVED_KEY}" "Kestrune"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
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
