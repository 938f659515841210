; Block 3, for an OS/2 Warp 3 diskette: reads the root directory to 1000:0000, loads OS2BOOT
; (file size / 512 + 1 sectors, contiguous from its first cluster) to 0800:0000 and enters it
; by a far return with DS:SI = 07C0:000B (the BPB) and DL = boot drive. In the boot sector at
; 0:7C00 it leaves what the OS/2 boot sector leaves there:
;   dword 3Eh = first data sector, word 42h = first root directory sector,
;   word 44h = root directory sectors (all counted with the hidden sectors).

        cpu     8086
%include "block.inc"
%include "fat12.inc"

%define DATA_START bp + 0x3E
OS2BOOT_SEGMENT equ 0x0800

        BLOCK_ENTRY 0x7C00

        mov     [bp + bpbDriveNumber], dl
        FIND_ROOT_FILE
        mov     ax, [es:di + dirFileSize]
        mov     dx, [es:di + dirFileSize + 2]
        mov     cx, 512
        div     cx
        inc     ax
        push    ax
        mov     ax, [es:di + dirFirstCluster]
        CLUSTER_TO_SECTOR
        pop     cx
        mov     bx, OS2BOOT_SEGMENT
        mov     es, bx
        call    read_sectors

        mov     dl, [bp + bpbDriveNumber]
        mov     ax, 0x07C0
        mov     ds, ax
        mov     si, bpbBytesPerSector
        mov     ax, OS2BOOT_SEGMENT
        push    ax
        xor     ax, ax
        push    ax
        retf

        READ_SECTORS_ROUTINE
        FAIL_ROUTINE
        PRINT_ROUTINE

file_name:
        db      "OS2BOOT    "
message_missing:
        db      13, 10, "OS2BOOT fehlt", 0
        FAIL_MESSAGES

        BLOCK_END
