; The ".sdv" association goes with the program, unless another program has taken it since.
ReadRegStr $0 HKLM "Software\Classes\.sdv" ""
StrCmp $0 "Sondavel.Modele" 0 +2
DeleteRegKey HKLM "Software\Classes\.sdv"
DeleteRegKey HKLM "Software\Classes\Sondavel.Modele"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
