; Block 0, the generic boot program: the diskette holds no system, so after a key the first hard
; disk is started the way the BIOS would start it.

        cpu     8086
%include "block.inc"

RELOCATED_SEGMENT equ 0x0060            ; 0060:7C00 = linear 8200h, clear of 0:7C00
HARD_DISK_TRIES   equ 3

        BLOCK_ENTRY 0x7C00

        ; Move away from 0:7C00, which the master boot record is read into. The copy keeps
        ; its offsets, so it runs on in a segment of its own.
        mov     si, bp
        mov     di, bp
        mov     ax, RELOCATED_SEGMENT
        mov     es, ax
        mov     cx, 256
        rep     movsw
        jmp     RELOCATED_SEGMENT:relocated
relocated:
        push    cs
        pop     ds
        mov     si, message_no_system
        call    print
        xor     ax, ax
        int     0x16

        xor     ax, ax
        mov     es, ax
        mov     di, HARD_DISK_TRIES
read_master_boot_record:
        mov     ax, 0x0201
        mov     bx, bp
        mov     cx, 0x0001              ; cylinder 0, sector 1
        mov     dx, 0x0080              ; head 0, first hard disk
        int     0x13
        jnc     check_signature
        xor     ax, ax
        int     0x13
        dec     di
        jnz     read_master_boot_record
        jmp     no_hard_disk
check_signature:
        cmp     word [es:0x7DFE], 0xAA55
        jne     no_hard_disk
        jmp     0:0x7C00                ; DL = 80h

no_hard_disk:
        mov     si, message_no_hard_disk
        call    print
        xor     ax, ax
        int     0x16
        int     0x19

        PRINT_ROUTINE

message_no_system:
        db      13, 10, "Diese Diskette enth", ae, "lt kein Betriebssystem.", 13, 10
        db      "Bitte eine Taste dr", ue, "cken, um von der Festplatte zu starten.", 13, 10, 0
message_no_hard_disk:
        db      13, 10, "Keine startf", ae, "hige Festplatte gefunden.", 13, 10
        db      "Bitte eine Taste dr", ue, "cken f", ue, "r einen neuen Startversuch.", 13, 10, 0

        BLOCK_END
