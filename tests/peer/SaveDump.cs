// A .NET reader of the game's saves, written apart from the game: its own
// copies of the record types, bound to the game's library name, and a dump in
// the inspector's text format.
//   mono peer.exe FILE          prints the dump
//   mono peer.exe FILE OUT      reads FILE and writes it again with BinaryFormatter
//   mono peer.exe --variants FILE DIR
//                               writes DIR/NAME.acc for each variant of FILE's game that
//                               .NET stores in its own way (null and shared texts, runs
//                               of nulls, emptied and reordered tables, long texts, a
//                               second comparer object, ...)
//   mono peer.exe --bench FILE N
//                               reads FILE from memory N times and writes it N times,
//                               prints the medians as akkuwerk-save bench does
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum Maschine { Maschine1 = 0, Maschine2 = 1, Maschine3 = 2, None = 3 }
public enum Produkt { ElektrischeZahnbürste = 0, Smartphone = 1, Notebook = 2, RasenRoboter = 3, E_Bike = 4, E_Scooter = 5, HybridAuto = 6, SolarBatterie = 7, ElektroAuto = 8 }
public enum LeistungsSpektrum { Niedrig = 0, Mittel = 1, Hoch = 2 }
public enum PanelTypes { FactoryPanel = 0, ContractPanel = 1, ContractDetailPanel = 2, ContractTimePanel = 3, StorePanel = 4, MesPanel = 5, None = 6, UpgradePanel = 7, OptionsPanel = 8, GlossarPanel = 9, WorkersPanel = 10 }

[Serializable]
public struct Position {
    public Position(int x, int y) { X = x; Y = y; }
    public int X { get; }
    public int Y { get; }
}

[Serializable]
public class MaschineInfo {
    public float _DegredationPerSecound, _DegedationUpgradeAmount, _Efficiency, _EfficiencyUpgradeAmount, _Reliability,
        _ReliabilityUpgradeAmount, _TimeOfUse, _TimeOfUseUpgradeAmount, _DownTime;
    public bool _Worker1Activated, _Worker2Activated;
    public float _CurrentDegredationState, _WorkerAmount;
    public int _DegredationUpgradeLevel, _EfficiencyUpgradeLevel, _ReliabilityUpgradeLevel, _MaxTimeUpgradeLevel;
    public float _DegredationUpgradeCost, _EfficiencyUpgradeCost, _ReliabilityUpgradeCost, _MaxTimeFirstUpgradeCost;
    public Maschine _MaschineType;
    public int _SiblingIndex, _PanelIndex, _ID;
    public bool _CoinActive;
}

[Serializable]
public class Aufgabe {
    public Produkt produkt;
    public LeistungsSpektrum leistungsSpektrum;
    public int anzahl, mitarbeiterBedarf;
    public float ausführungsZeit, erfahrung, einkommen;
    public List<ValueTuple<Maschine, Position>> _NeededMachines;
    public List<int> _NeededAmountMachines;
}

[Serializable]
public class RunningContractInfo {
    public float timeSinceContractStart, timeLeftTillFinish, hourLeftTillFinish, minuteLeftTillFinish;
    public int auftragProzent;
    public string auftragBeschreibung;
}

[Serializable]
public class ActivMachineInfo {
    public Position machinePosition;
    public MaschineInfo machineInfo;
}

[Serializable]
public class MachineFactoryPanelInfo {
    public float xPosition, yPosition, zPosition;
    public Maschine selectedMachine;
    public Position position;
}

[Serializable]
public class PlayerInfo {
    public int arbeiterAnzahl, levelIndex, finishedContracts, currentMoneyAmount, activeContracts, currentLithiumAmount,
        currentGraphiteAmount, currentAluminiumAmount, currentKunstoffAmount, currentExperience, currentNeededExperience,
        _SliderExperienceLeft, _SliderExperienceRight, _SliderExperiencePoints, _LastSelectedMachineIndex,
        _CurrentNotifyIndex, _MoneyToCollect, _CurrentWorkersAmount;
    public float _CurrentEfficiency, _CurrentAusschuss, _CurrentAcessability, _TimeLeftUntilContractFinish;
    public bool _WarningpanelOpen, _ContractActiv, _FirstContractFinished, _FirstWarningOpen, _SecoundWarningOpen,
        _ThirdWarningOpen, _FourthWarningOpen, _FifthWarningOpen, _SixtWarningOpen, _ProductionPlaningBought,
        _ContractAverageTimerActive, _ActivateDualpanelOnContinue, _SelectionActiv, _WorkerNotificationgiven,
        _FirstTimerPanel, _FirstContract, _ContractTimerStoped, _MaschineBuildActive, _PositionsBuildable,
        _Worker1Activated, _Worker2Activated, _FirstMachinePurchase, _FirstMaterialPurchase, _FirstMachineExplenation,
        _ContractExplanationActivated, _SecondContractNoticeActive, _FirstContractAccepted, _FirstWorkerPurchase,
        _FirstDetailsArrow, _FirstMachineInfoDone, _NotifyContractPanelArrowActivated;
    public float _MusicVolume, _SoundEffectVolume;
    public bool arrowForSmartFactoryActivated;
    public MaschineInfo _SelectedMachineInfo;
    public Aufgabe _CurrentSelectedContract;
    public PanelTypes _OpenPanel;
    public Maschine _SelectedMaschineType;
    public List<ValueTuple<Maschine, Position>> _UsableMachines;
    public List<Position> _AllValidPositions;
    public List<Aufgabe> _PossibleContracts, _ActiveContractsInfos;
    public List<int> _UnlockedMESModules, _BoughtMESModules;
    public List<bool> _BoughtMESModulesBool;
    public Dictionary<Aufgabe, List<ValueTuple<Maschine, Position>>> MachinesInUseByContract;
    public Dictionary<Aufgabe, int> WorkersInUseByContract;
    public List<ActivMachineInfo> machineInfos;
    public Dictionary<Aufgabe, RunningContractInfo> RunningContractInfoByContract;
    public Dictionary<MaschineInfo, MachineFactoryPanelInfo> MachinepanelInfoByMachineInfo;
    public Dictionary<Position, int> Instantiated3DMaschines;
    public Dictionary<Aufgabe, int> numberOfCoinsPerAuftrag;
    public Dictionary<MaschineInfo, ValueTuple<float, float, float>> MaschineInfoToUpgrades;
    public Dictionary<int, List<string>> EreignissePerLevel;
    public Dictionary<int, List<bool>> EreignissePerLevelActivated;
    public List<bool> RechercheListActivated;
}

// Maps the game's library onto this program's own copies of the types.
sealed class GameBinder : SerializationBinder {
    const string Game = "Akkuwerk.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static readonly string Own = typeof(PlayerInfo).Assembly.FullName;
    public override Type BindToType(string assemblyName, string typeName) {
        if (assemblyName == Game)
            assemblyName = Own;
        return Type.GetType(typeName.Replace(Game, Own) + ", " + assemblyName, true);
    }
}

sealed class ByReference : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
}

static class Program {
    static readonly StringBuilder Out = new StringBuilder();
    static readonly Dictionary<object, string> Seen = new Dictionary<object, string>(new ByReference());

    static PlayerInfo Load(string path) {
        using (var f = File.OpenRead(path))
            return (PlayerInfo)new BinaryFormatter { Binder = new GameBinder() }.Deserialize(f);
    }

    static void Save(PlayerInfo p, string path) {
        using (var f = File.Create(path))
            new BinaryFormatter().Serialize(f, p);
    }

    // Each variant starts from the game in FILE (which has running contracts,
    // events and offers) and changes it the way play or another build might.
    static void Variants(string from, string dir) {
        var variants = new Dictionary<string, Action<PlayerInfo>> {
            ["null-texts"] = p => {
                foreach (var r in p.RunningContractInfoByContract.Values) r.auftragBeschreibung = null;
                var texts = p.EreignissePerLevel[1];
                texts[0] = null;
                texts.Add(null); texts.Add(null); texts.Add("nach zwei leeren");
                p.EreignissePerLevel[2] = new List<string> { null };
            },
            ["shared-texts"] = p => {
                var a = p.EreignissePerLevel[1];
                var b = p.EreignissePerLevel[2];
                b[0] = a[0]; b[1] = a[0]; // twice in a row, then once after others
                a.Add(a[2]);
                foreach (var r in p.RunningContractInfoByContract.Values) r.auftragBeschreibung = a[1];
            },
            ["emptied-tables"] = p => {
                p.WorkersInUseByContract.Clear();
                foreach (var k in p.numberOfCoinsPerAuftrag.Keys.ToList()) p.numberOfCoinsPerAuftrag.Remove(k);
                p.EreignissePerLevelActivated.Remove(1);
            },
            ["reordered-free-lists"] = p => {
                var coins = p.numberOfCoinsPerAuftrag;
                var keys = coins.Keys.ToList();
                coins.Remove(keys[0]); coins.Remove(keys[1]);
                coins.Add(keys[0], 7); coins.Add(keys[1], 8); // each takes the slot freed last
                var panels = p.MachinepanelInfoByMachineInfo;
                var machines = panels.Keys.ToList();
                var kept = panels[machines[2]];
                panels.Remove(machines[2]); panels.Remove(machines[0]);
                panels.Add(machines[2], kept);
                var events = p.EreignissePerLevel;
                var four = events[4];
                events.Remove(4); events.Remove(2); events.Add(4, four);
            },
            ["long-texts"] = p => {
                foreach (var r in p.RunningContractInfoByContract.Values) r.auftragBeschreibung = new string('ä', 100) + "x";
                p.EreignissePerLevel[3][1] = string.Concat(Enumerable.Repeat("Größere Störung\n", 1300));
            },
            ["null-runs"] = p => {
                var offers = p._PossibleContracts;
                offers.Insert(1, null);
                for (int i = 0; i < 300; i++) offers.Add(null);
                offers.Add(offers[0]);
                p._ActiveContractsInfos.Add(null);
                p._ActiveContractsInfos.Add(null);
            },
            ["shared-empty-arrays"] = p => {
                // New empty lists share their type's one empty array with the offers' empty lists.
                p._UsableMachines = new List<ValueTuple<Maschine, Position>>();
                p._UnlockedMESModules = new List<int>();
                p._BoughtMESModules = new List<int>();
                p.RechercheListActivated = new List<bool>();
            },
            ["second-comparers"] = p => {
                // As after a progress reset: tables read from the file keep the
                // comparer object they were read with, tables made anew have
                // their key type's usual one, a second object of the same class.
                p.WorkersInUseByContract = new Dictionary<Aufgabe, int>(p.WorkersInUseByContract);
                p.EreignissePerLevelActivated = new Dictionary<int, List<bool>>(p.EreignissePerLevelActivated);
            },
            ["unnamed-values"] = p => {
                p._OpenPanel = (PanelTypes)(-1);
                p._SelectedMaschineType = (Maschine)7;
            },
        };
        foreach (var v in variants) {
            var p = Load(from);
            v.Value(p);
            Save(p, Path.Combine(dir, v.Key + ".acc"));
        }
    }

    // BinaryFormatter's own reading and writing of a file held in memory, the
    // first rounds (compiling the code on first use) left out.
    static int Bench(string path, int n) {
        var bytes = File.ReadAllBytes(path);
        var reads = new List<double>();
        var writes = new List<double>();
        var formatter = new BinaryFormatter { Binder = new GameBinder() };
        PlayerInfo player = null;
        var output = new MemoryStream(bytes.Length * 2);
        long written = 0;
        for (int round = -Math.Min(n, 20); round < n; round++) {
            var watch = System.Diagnostics.Stopwatch.StartNew();
            player = (PlayerInfo)formatter.Deserialize(new MemoryStream(bytes, false));
            watch.Stop();
            if (round >= 0) reads.Add(watch.Elapsed.TotalMilliseconds * 1000);
        }
        for (int round = -Math.Min(n, 20); round < n; round++) {
            output.SetLength(0);
            var watch = System.Diagnostics.Stopwatch.StartNew();
            formatter.Serialize(output, player);
            watch.Stop();
            written = output.Length;
            if (round >= 0) writes.Add(watch.Elapsed.TotalMilliseconds * 1000);
        }
        Console.WriteLine("read_us: " + Median(reads).ToString("0.0", CultureInfo.InvariantCulture));
        Console.WriteLine("write_us: " + Median(writes).ToString("0.0", CultureInfo.InvariantCulture));
        Console.WriteLine("bytes: " + written);
        return 0;
    }

    static double Median(List<double> v) {
        v.Sort();
        int n = v.Count;
        return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    static int Main(string[] args) {
        if (args.Length == 3 && args[0] == "--bench")
            return Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
        if (args.Length == 3 && args[0] == "--variants") {
            Variants(args[1], args[2]);
            return 0;
        }
        try {
            object graph;
            using (var f = File.OpenRead(args[0]))
                graph = new BinaryFormatter { Binder = new GameBinder() }.Deserialize(f);
            var player = graph as PlayerInfo;
            if (player == null) {
                Console.Error.WriteLine(args[0] + ": not a PlayerInfo");
                return 1;
            }
            if (args.Length > 1) {
                using (var f = File.Create(args[1]))
                    new BinaryFormatter().Serialize(f, player);
                return 0;
            }
            Out.Append("PlayerInfo\n");
            Fields(player, "");
            var stdout = Console.OpenStandardOutput();
            var bytes = new UTF8Encoding(false).GetBytes(Out.ToString());
            stdout.Write(bytes, 0, bytes.Length);
            return 0;
        } catch (Exception e) {
            Console.Error.WriteLine(args[0] + ": " + e.Message);
            return 1;
        }
    }

    static void Fields(object record, string prefix) {
        foreach (var f in record.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic))
            Line(prefix.Length == 0 ? f.Name : prefix + "." + f.Name, f.GetValue(record));
    }

    static void Emit(string path, string text) { Out.Append(path).Append(" = ").Append(text).Append('\n'); }

    static void Line(string path, object v) {
        if (v == null) { Emit(path, "null"); return; }
        var t = v.GetType();
        if (t.IsValueType || v is string) { Emit(path, Text(v)); return; }
        string first;
        if (Seen.TryGetValue(v, out first)) { Emit(path, "@" + first); return; }
        Seen[v] = path;
        var dict = v as IDictionary;
        if (dict != null) {
            Emit(path, TypeName(t) + " (" + dict.Count + ")");
            int i = 0;
            foreach (DictionaryEntry e in dict) {
                Line(path + "{" + i + "}.key", e.Key);
                Line(path + "{" + i + "}.value", e.Value);
                i++;
            }
            return;
        }
        var list = v as IList;
        if (list != null) {
            Emit(path, TypeName(t) + " (" + list.Count + ")");
            for (int i = 0; i < list.Count; i++)
                Line(path + "[" + i + "]", list[i]);
            return;
        }
        Emit(path, t.Name);
        Fields(v, path);
    }

    static string TypeName(Type t) {
        if (t == typeof(int)) return "int";
        if (t == typeof(bool)) return "bool";
        if (t == typeof(float)) return "float";
        if (t == typeof(string)) return "string";
        if (!t.IsGenericType) return t.Name;
        var args = Array.ConvertAll(t.GetGenericArguments(), TypeName);
        var name = t.GetGenericTypeDefinition().Name;
        if (name.StartsWith("ValueTuple")) return "(" + string.Join(", ", args) + ")";
        return name.Substring(0, name.IndexOf('`')) + "<" + string.Join(", ", args) + ">";
    }

    static string Text(object v) {
        if (v is int) return ((int)v).ToString(CultureInfo.InvariantCulture);
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is float) return Shortest((float)v);
        if (v is string) return Quoted((string)v);
        if (v is Enum) {
            var number = Convert.ToInt32(v).ToString(CultureInfo.InvariantCulture);
            return Enum.IsDefined(v.GetType(), v) ? v.ToString() + " (" + number + ")" : number;
        }
        if (v is Position) { var p = (Position)v; return "Position(" + p.X + ", " + p.Y + ")"; }
        if (v is ValueTuple<Maschine, Position>) {
            var m = (ValueTuple<Maschine, Position>)v;
            return "(" + Text(m.Item1) + ", " + Text(m.Item2) + ")";
        }
        if (v is ValueTuple<float, float, float>) {
            var f = (ValueTuple<float, float, float>)v;
            return "(" + Shortest(f.Item1) + ", " + Shortest(f.Item2) + ", " + Shortest(f.Item3) + ")";
        }
        return v.ToString();
    }

    static string Quoted(string s) {
        var b = new StringBuilder("\"");
        foreach (char c in s) {
            switch (c) {
            case '\\': b.Append("\\\\"); break;
            case '"': b.Append("\\\""); break;
            case '\n': b.Append("\\n"); break;
            case '\r': b.Append("\\r"); break;
            case '\t': b.Append("\\t"); break;
            default:
                if (c < 0x20 || c == 0x7F) b.Append("\\u00").Append(((int)c).ToString("x2"));
                else b.Append(c);
                break;
            }
        }
        return b.Append('"').ToString();
    }

    // The shortest digits that read back to the same float, laid out in plain
    // or exponent form, whichever is shorter (plain on a tie).
    static string Shortest(float f) {
        if (float.IsNaN(f)) return "nan";
        if (float.IsInfinity(f)) return f > 0 ? "inf" : "-inf";
        bool negative = f < 0 || (f == 0 && 1 / f < 0);
        if (f == 0) return negative ? "-0" : "0";
        float a = Math.Abs(f);
        string e = null;
        for (int p = 0; p < 9; p++) {
            e = ((double)a).ToString("E" + p, CultureInfo.InvariantCulture);
            if (float.Parse(e, CultureInfo.InvariantCulture) == a) break;
        }
        int ePos = e.IndexOf('E');
        string digits = e.Substring(0, ePos).Replace(".", "").TrimEnd('0');
        if (digits.Length == 0) digits = "0";
        int exp = int.Parse(e.Substring(ePos + 1), CultureInfo.InvariantCulture);
        string sci = digits.Substring(0, 1) + (digits.Length > 1 ? "." + digits.Substring(1) : "") + "e" +
                     (exp < 0 ? "-" : "+") + Math.Abs(exp).ToString("00");
        string plain;
        if (exp >= 0) {
            plain = digits.Length <= exp + 1 ? digits + new string('0', exp + 1 - digits.Length)
                                             : digits.Substring(0, exp + 1) + "." + digits.Substring(exp + 1);
        } else {
            plain = "0." + new string('0', -exp - 1) + digits;
        }
        string best = sci.Length < plain.Length ? sci : plain;
        return negative ? "-" + best : best;
    }
}
