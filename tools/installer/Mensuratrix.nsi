; The per-user installer of Mensuratrix, built on Linux with NSIS (makensis) by
; tools/package-windows from the same staged folder as the zip:
;   makensis -DVERSION=1.0.0 -DSTAGE=/path/to/Mensuratrix -DOUTFILE=/path/to/setup.exe Mensuratrix.nsi
; No administrator rights: it installs into the user's own programs folder
; (%LOCALAPPDATA%\Programs\Mensuratrix), writes only the user's registry (HKCU) and the user's
; Start menu. The uninstaller is listed in the user's Apps list ("Installed apps"), removes what
; was installed and leaves the user's files alone (the start-up mode ConvStat.Dat, a catalogue
; ConvData.Dat the user has changed, anything else in the folder) unless asked to remove them:
; interactively it asks, silently (/S) it keeps them unless given /REMOVEUSERFILES.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include "FileFunc.nsh"
!include "LogicLib.nsh"

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef STAGE
  !error "STAGE (the staged Mensuratrix folder) is not defined"
!endif
!ifndef OUTFILE
  !define OUTFILE "Mensuratrix-${VERSION}-setup.exe"
!endif

!define APP "Mensuratrix"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mensuratrix"

Name "The Mensuratrix ${VERSION}"
Caption "The Mensuratrix ${VERSION} Setup"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show
BrandingText "The Mensuratrix developers"
LicenseData "${STAGE}\LICENSE.txt"

VIProductVersion "1.0.0.1"
VIAddVersionKey /LANG=1033 "ProductName" "The Mensuratrix"
VIAddVersionKey /LANG=1033 "FileDescription" "The Mensuratrix setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Mensuratrix developers (MIT licence)"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "The Mensuratrix"
  SetOutPath "$INSTDIR"
  File "${STAGE}\Mensuratrix.exe"
  File "${STAGE}\ConvData.Dat"
  File "${STAGE}\Mensuratrix.html"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  ; The start-up mode is the user's: a new install starts normally, an update keeps it.
  SetOverwrite off
  File "${STAGE}\ConvStat.Dat"
  SetOverwrite on

  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The Start-menu entry: the shortcut's "Start in" is $OUTPATH at this point, the program's
  ; own folder, where it keeps its files.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\The Mensuratrix.lnk" "$INSTDIR\Mensuratrix.exe" "" \
    "$INSTDIR\Mensuratrix.exe" 0 SW_SHOWNORMAL "" "A small unit converter"

  ; The catalogue as installed (size and modification time), so that the uninstaller can tell
  ; whether the user changed it.
  ${GetSize} "$INSTDIR" "/M=ConvData.Dat /S=0B /G=0" $0 $1 $2
  ${GetTime} "$INSTDIR\ConvData.Dat" "MS" $3 $4 $5 $6 $7 $8 $9
  StrCpy $9 "$0:$3$4$5$6$7$8"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "The Mensuratrix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Mensuratrix developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Mensuratrix.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\Mensuratrix.html"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "CatalogueAsInstalled" "$9"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\The Mensuratrix.lnk"
  Delete "$INSTDIR\Mensuratrix.exe"
  Delete "$INSTDIR\Mensuratrix.html"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"

  ; The catalogue goes when it is still the one installed (same size and modification time).
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "CatalogueAsInstalled"
  ${GetSize} "$INSTDIR" "/M=ConvData.Dat /S=0B /G=0" $1 $2 $3
  ${GetTime} "$INSTDIR\ConvData.Dat" "MS" $3 $4 $5 $6 $7 $8 $9
  ${If} $0 != ""
  ${AndIf} $0 == "$1:$3$4$5$6$7$8"
    Delete "$INSTDIR\ConvData.Dat"
  ${EndIf}

  ; The user's files: asked interactively (No unless the user says Yes), kept when silent
  ; unless /REMOVEUSERFILES is given.
  StrCpy $1 "keep"
  ${GetParameters} $2
  ClearErrors
  ${GetOptions} $2 "/REMOVEUSERFILES" $3
  ${IfNot} ${Errors}
    StrCpy $1 "remove"
  ${ElseIfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Remove your own files from $INSTDIR too (the start-up mode ConvStat.Dat, a catalogue you changed, and anything else you put there)?" \
      /SD IDNO IDNO +2
    StrCpy $1 "remove"
  ${EndIf}
  ${If} $1 == "remove"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir /r "$INSTDIR"
  ${Else}
    Delete "$INSTDIR\Uninstall.exe"
    ; Removed only when nothing of the user's is left in it.
    RMDir "$INSTDIR"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
