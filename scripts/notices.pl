#!/usr/bin/perl
# Writes data/NOTICES and data/copyright from Debian's own copyright files of
# the libraries and the font the game is built with:
#   scripts/notices.pl [DIR]     (DIR defaults to data/ of the source tree)
# NOTICES holds, in plain text, the notices that the browser build must carry
# (it compiles SDL2, SDL2_ttf and FreeType into the program and bundles the
# DejaVu font); the package ships it and the game shows it under "Lizenzen".
# copyright is the package's machine-readable copyright file.
# The package test runs this script again and fails when the files in data/
# are not what it writes, so a change of Debian's texts is noticed.
use strict;
use warnings;
use File::Basename qw(dirname);

my $out = $ARGV[0] // dirname(__FILE__) . '/../data';
my $doc = $ENV{AKK_DEBIAN_DOC} // '/usr/share/doc';

# The parts, and for each the files of its source whose notices go along:
# those compiled into every build of the library, as Debian's file lists them.
my @parts = (
    {
        title => 'SDL2 (Simple DirectMedia Layer)',
        package => 'libsdl2-2.0-0',
        files => [
            ['*'],
            ['src/libm/*', 'mathematical functions', 'src/libm'],
            ['src/render/SDL_yuv_sw.c', 'YUV to RGB conversion', 'src/render/SDL_yuv_sw.c'],
            ['src/stdlib/SDL_qsort.c', 'sorting', 'src/stdlib/SDL_qsort.c'],
        ],
    },
    {
        title => 'SDL2_ttf',
        package => 'libsdl2-ttf-2.0-0',
        files => [['*']],
    },
    {
        title => 'FreeType',
        package => 'libfreetype6',
        credit => 1,
        files => [
            ['*'],
            ['src/base/fthash.c', 'hash tables', 'src/base/fthash.c'],
            ['src/gzip/inflate.c', 'gzip decompression', 'src/gzip'],
            ['src/pcf/pcfutil.c', 'PCF fonts', 'src/pcf/pcfutil.c'],
        ],
    },
    {
        title => 'DejaVu Sans (font)',
        package => 'fonts-dejavu-core',
        files => [['*']],
    },
);

# A DEP-5 file (read as bytes) as a list of paragraphs, each a hash of field => raw value
# (continuation lines kept with their leading white space), plus its order.
sub read_dep5 {
    my ($path) = @_;
    open(my $fh, '<:raw', $path) or die "$path: $!\n";
    my (@paragraphs, $p, $field);
    while (my $line = <$fh>) {
        chomp $line;
        if ($line =~ /^\s*$/) {
            push @paragraphs, $p if $p;
            undef $p;
            undef $field;
        } elsif ($line =~ /^\s/ && defined $field) {
            $p->{$field} .= "\n$line";
        } elsif ($line =~ /^([^\s:]+):\s*(.*)$/) {
            $field = $1;
            $p //= {_order => []};
            push @{$p->{_order}}, $field;
            $p->{$field} = $2;
        }
    }
    push @paragraphs, $p if $p;
    close $fh;
    return \@paragraphs;
}

# A field's text as plain lines: the common indentation removed, " ." as an
# empty line, trailing white space dropped.
sub unfold {
    my ($value) = @_;
    my @lines = split /\n/, $value, -1;
    my $indent;
    for (@lines) {
        next if /^\s*\.?\s*$/;
        /^(\s*)/;
        $indent = length $1 if !defined $indent || length $1 < $indent;
    }
    $indent //= 0;
    return map {
        my $l = /^\s*\.\s*$/ ? '' : substr($_, $indent < length $_ ? $indent : length $_);
        $l =~ s/\s+$//;
        $l;
    } @lines;
}

sub first_line { my ($v) = @_; return (split /\n/, $v)[0] // ''; }
sub rest_lines { my ($v) = @_; my @l = split /\n/, $v; shift @l; return join("\n", @l); }

# The paragraph whose Files field names the pattern, and the stand-alone
# paragraph of a licence, with its text.
sub files_paragraph {
    my ($dep5, $pattern, $path) = @_;
    for my $p (@$dep5) {
        next unless exists $p->{Files};
        return $p if grep { $_ eq $pattern } split /\s+/, $p->{Files};
    }
    die "$path: no Files paragraph names $pattern\n";
}
sub licence_text {
    my ($dep5, $name, $path) = @_;
    for my $p (@$dep5) {
        next if exists $p->{Files} || !exists $p->{License};
        next unless first_line($p->{License}) eq $name;
        my $text = rest_lines($p->{License});
        return $text =~ s/[ \t]+$//gmr if $text =~ /\S/;
    }
    die "$path: no text for the licence $name\n";
}
sub licence_names {
    my ($field) = @_;
    return split /\s+(?:and|or)\s+/, first_line($field);
}

# Our own sentences, broken at spaces to lines of at most 76 characters.
sub wrap {
    my ($text) = @_;
    my (@lines, $line);
    for my $word (split / /, $text) {
        if (defined $line && length($line) + 1 + length($word) > 76) {
            push @lines, $line;
            undef $line;
        }
        $line = defined $line ? "$line $word" : $word;
    }
    push @lines, $line if defined $line;
    return @lines;
}

my (@notices, %licences, @licence_order, @holders);
sub say_line { push @notices, @_; }

say_line('Notices of the libraries and the font in Akkuwerk',
         '=================================================',
         '',
         'The browser version of Akkuwerk has the libraries SDL2, SDL2_ttf and',
         'FreeType compiled into the program and brings the font DejaVu Sans.',
         'The desktop version uses the same libraries and font as the system',
         'provides them. Their licences ask that these notices go with the game.',
         'The texts are those of Debian\'s copyright files for these parts.');

for my $part (@parts) {
    my $path = "$doc/$part->{package}/copyright";
    my $dep5 = read_dep5($path);
    say_line('', '', $part->{title}, '-' x length($part->{title}), '');
    if ($part->{credit}) {
        # The credit line the FreeType licence asks for, with the year of
        # the version Debian's file covers.
        my $main = files_paragraph($dep5, '*', $path);
        my ($year) = $main->{Copyright} =~ /\d{4}-(\d{4})/;
        die "$path: no year in the copyright of Files: *\n" unless $year;
        # The texts pass through as the bytes they are (UTF-8); so does the
        # copyright sign here.
        say_line("Portions of this software are copyright \xc2\xa9 $year The FreeType",
                 'Project (www.freetype.org).  All rights reserved.', '');
    }
    my $first = 1;
    for my $entry (@{$part->{files}}) {
        my ($pattern, $what, $where) = @$entry;
        my $p = files_paragraph($dep5, $pattern, $path);
        say_line('', wrap("The part for $what ($where) carries a notice of its own:"), '') unless $first;
        $first = 0;
        # The holders as Debian's file names them, a year first read as a copyright.
        my @copyright = grep { length } map { s/^\s+|\s+$//gr } split /\n/, $p->{Copyright};
        say_line(map { /^\d/ ? "Copyright $_" : $_ } @copyright);
        push @holders, @copyright;
        my @names = licence_names($p->{License});
        for my $name (@names) {
            # A single licence may be given in full in the Files paragraph itself.
            my $inline = rest_lines($p->{License});
            my $text = @names == 1 && $inline =~ /\S/ ? $inline =~ s/[ \t]+$//gmr : licence_text($dep5, $name, $path);
            say_line('', "Licence: $name", '', unfold($text));
            my $key = "$part->{package}|$name";
            push @licence_order, $key unless exists $licences{$key};
            $licences{$key} = {name => $name, text => $text, title => $part->{title}};
        }
    }
}

open(my $fh, '>:raw', "$out/NOTICES") or die "$out/NOTICES: $!\n";
print $fh join("\n", @notices), "\n";
close $fh;

# The package's copyright file: the project's own files without a licence,
# the notices file with the licences it quotes, and where the others live.
my %short;
my @standalone;
for my $key (@licence_order) {
    my $l = $licences{$key};
    (my $package) = split /\|/, $key;
    my $short = $l->{name} =~ s{[/ ]}{-}gr;
    # Two parts may use one name for the same licence: one paragraph each
    # only where their texts differ.
    if (exists $short{$short} && $short{$short} ne $l->{text}) {
        $short .= '~' . ($package =~ s/[^A-Za-z0-9]+/-/gr);
    }
    next if exists $short{$short};
    $short{$short} = $l->{text};
    push @standalone, "License: $short\n$l->{text}";
}
my %seen;
my @unique_holders = grep { !$seen{$_}++ } @holders;

my $copyright = <<"END";
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Akkuwerk
Upstream-Contact: none: the project has no contact address yet
Comment: The program uses, at run time, Debian's packages of SDL2, SDL2_ttf,
 SDL2_mixer, SDL2_image, fontconfig, FreeType and the DejaVu fonts; each
 carries its own copyright file below /usr/share/doc. The browser version of
 the game compiles SDL2, SDL2_ttf and FreeType into the program and brings the
 DejaVu Sans font: their notices are in /usr/share/doc/akkuwerk/NOTICES, which
 the game also shows under "Lizenzen" in its options panel.

Files: *
Copyright: 2026-2027 the Akkuwerk project
License: no-licence-granted-yet

Files: data/NOTICES
Copyright:
END
$copyright .= join('', map { " $_\n" } @unique_holders);
$copyright .= 'License: ' . join(' and ', sort keys %short) . "\n";
$copyright .= <<"END";
Comment: The notices of the libraries and the font named above, quoted from
 Debian's copyright files for them.

License: no-licence-granted-yet
 No licence granted yet. The Akkuwerk project has not chosen a licence for its
 own files. Until it does, no permission to copy, change or pass them on is
 granted beyond what the law allows without one.
END
$copyright .= join('', map { "\n$_\n" } @standalone);

open($fh, '>:raw', "$out/copyright") or die "$out/copyright: $!\n";
print $fh $copyright;
close $fh;
