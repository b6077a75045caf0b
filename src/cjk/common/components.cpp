/*
 * Answers which parts a Chinese character splits into, from constant tables, and defines sets of
 * characters that share a radical or a dot. Each table is one string of fixed-size rows, ordered
 * by character, whose form is checked at compile time. The four Find functions differ in the table
 * they pass on: all of them end in PartsOf, which halves its way to the row and returns what
 * follows the character. The sets at the end are plain strings that these lookups do not touch.
 */
#include "cjk/common/components.h"

#include <cstddef>

namespace HWR::cjk {
namespace {

// A row is a character, its parts and a space. Rows ascend by character.
constexpr std::u16string_view LeftRightParts =
    u"从人人 切土刀 劝又力 功工力 加力口 动云力 助且力 励厉力 勒革力 协十办 双又又 取耳又 "
    u"叙余又 叛半反 叭口八 叮口丁 叶口十 叹口又 吃口乞 吐口土 吓口下 吗口马 吧口巴 吨口屯 "
    u"听口斤 吵口少 吸口及 吹口欠 吻口勿 呀口牙 呢口尼 味口未 呵口可 呼口乎 和禾口 咏口永 "
    u"咖口加 咬口交 咱口自 咳口亥 咽口因 哄口共 哇口圭 哈口合 响口向 哦口我 哨口肖 哪口那 "
    u"哼口亨 唉口矣 唯口隹 唱口昌 啊口阿 啡口非 啥口舍 啦口拉 喂口畏 喉口侯 喊口咸 喝口曷 "
    u"喷口贲 嗓口桑 嗯口恩 嘛口麻 嘴口觜 嘿口黑 地土也 址土止 均土匀 坊土方 坏土不 坑土亢 "
    u"坛土云 坝土贝 坡土皮 坦土旦 坪土平 埋土里 城土成 域土或 堆土隹 堵土者 塔土荅 塘土唐 "
    u"填土真 境土竟 增土曾 外夕卜 够句多 奴女又 奶女乃 她女也 好女子 如女口 妈女马 妖女夭 "
    u"妙女少 妨女方 妹女未 始女台 姐女且 姑女古 姓女生 姨女夷 娃女圭 娇女乔 娘女良 娱女吴 "
    u"婚女昏 婶女审 媒女某 嫁女家 嫂女叟 嫌女兼 孙子小 孤子瓜 孩子亥 对又寸 射身寸 就京尤 "
    u"屿山与 岐山支 岭山令 峡山夹 峨山我 峭山肖 崎山奇 崛山屈 巩工凡 帆巾凡 帐巾长 帕巾白 "
    u"帖巾占 帜巾只 帽巾冒 弛弓也 张弓长 弥弓尔 弦弓玄 弧弓瓜 弹弓单 强弓虽 戏又戈 战占戈 "
    u"所户斤 斌文武 料米斗 斜余斗 斩车斤 斯其斤 新亲斤 时日寸 旷日广 旺日王 明日月 映日央 "
    u"昨日乍 昭日召 晌日向 晒日西 晓日尧 晚日免 晰日析 晴日青 晾日京 暖日爰 暗日音 朋月月 "
    u"朗良月 期其月 朴木卜 机木几 权木又 杆木干 材木才 村木寸 杜木土 杭木亢 杯木不 松木公 "
    u"板木反 极木及 构木勾 析木斤 林木木 枝木支 枪木仓 枫木风 枯木古 柏木白 柜木巨 柱木主 "
    u"柳木卯 标木示 栏木兰 树木对 校木交 株木朱 样木羊 核木亥 根木艮 格木各 桂木圭 桃木兆 "
    u"桐木同 档木当 桥木乔 梅木每 梯木弟 械木戒 棉木帛 棋木其 棍木昆 棵木果 椅木奇 植木直 "
    u"楼木娄 概木既 榜木旁 模木莫 横木黄 橡木象 欢又欠 欧区欠 欲谷欠 欺其欠 歌哥欠 此止匕 "
    u"殃歹央 殊歹朱 殖歹直 灯火丁 灶火土 灿火山 炉火户 炊火欠 炒火少 炮火包 炸火乍 烂火兰 "
    u"烘火共 烛火虫 烟火因 烤火考 烦火页 烧火尧 焊火旱 煤火某 燃火然 爆火暴 版片反 牌片卑 "
    u"牡牛土 物牛勿 牲牛生 特牛寺 牺牛西 献南犬 玛王马 玩王元 环王不 现王见 玲王令 玻王皮 "
    u"珊王册 珠王朱 球王求 理王里 琦王奇 琪王其 琳王林 琼王京 瑰王鬼 甜舌甘 町田丁 畔田半 "
    u"略田各 畴田寿 畸田奇 的白勺 皎白交 皓白告 盯目丁 相木目 盼目分 眠目民 眨目乏 眯目米 "
    u"眼目艮 睁目争 睛目青 睡目垂 睹目者 瞄目苗 瞎目害 瞧目焦 瞪目登 知矢口 矩矢巨 矫矢乔 "
    u"短矢豆 矮矢委 矿石广 码石马 砂石少 砍石欠 研石开 砖石专 破石皮 砸石匝 础石出 硅石圭 "
    u"硕石页 硬石更 确石角 碎石卒 碑石卑 碗石宛 碰石并 碳石炭 磁石兹 秋禾火 种禾中 科禾斗 "
    u"秒禾少 秘禾必 租禾且 秤禾平 秧禾央 秩禾失 积禾只 称禾尔 移禾多 稀禾希 程禾呈 稍禾肖 "
    u"税禾兑 稠禾周 稼禾家 稿禾高 站立占 竭立曷 端立耑 籽米子 粉米分 粒米立 粗米且 粘米占 "
    u"粮米良 粹米卒 精米青 糊米胡 糕米羔 糖米唐 糟米曹 群君羊 翔羊羽 耻耳止 耿耳火 聊耳卯 "
    u"职耳只 联耳关 聪耳总 肌月几 肚月土 肝月干 股月殳 肢月支 肤月夫 肥月巴 肿月中 胀月长 "
    u"胁月办 胆月旦 胎月台 胖月半 胜月生 胞月包 胡古月 胶月交 胸月匈 脂月旨 脉月永 脏月庄 "
    u"脚月却 脱月兑 脸月佥 腰月要 腿月退 膜月莫 航舟亢 般舟殳 舰舟见 舱舟仓 舶舟白 艇舟廷 "
    u"艰又艮 虹虫工 虾虫下 蚁虫义 蚂虫马 蚊虫文 蛇虫它 蛙虫圭 蛛虫朱 蜘虫知 蜡虫昔 蜻虫青 "
    u"蝉虫单 蝴虫胡 观又见 规夫见 触角虫 計言十 記言己 訪言方 許言午 評言平 詞言司 試言式 "
    u"詩言寺 話言舌 該言亥 認言忍 語言吾 誠言成 說言兌 誰言隹 課言果 調言周 談言炎 請言青 "
    u"論言侖 謝言射 證言登 議言義 豌豆宛 财贝才 账贝长 贩贝反 贬贝乏 购贝勾 贴贝占 贼贝戎 "
    u"贿贝有 赋贝武 赌贝者 赐贝易 赖束负 赚贝兼 赠贝曾 趴足八 跃足夭 跌足失 跑足包 距足巨 "
    u"跟足艮 跨足夸 跪足危 路足各 跳足兆 踢足易 踩足采 踪足宗 蹲足尊 躬身弓 躯身区 躲身朵 "
    u"躺身尚 轨车九 轩车干 转车专 轮车仑 软车欠 轴车由 轿车乔 较车交 辅车甫 辆车两 辉光军 "
    u"输车俞 辖车害 辞舌辛 配酉己 酥酉禾 酬酉州 酷酉告 酿酉良 醉酉卒 醋酉昔 醒酉星 野里予 "
    u"針金十 銀金艮 銅金同 鋼金岡 錯金昔 鏡金竟 鐘金童 难又隹 靖立青 静青争 靴革化 鞋革圭 "
    u"鞭革便 韵音匀 顶丁页 项工页 顺川页 顽元页 顿屯页 颁分页 颂公页 预予页 领令页 频步页 "
    u"颗果页 颜彦页 额客页 飒立风 驯马川 驰马也 驱马区 驴马户 驶马史 驻马主 驼马它 骄马乔 "
    u"骆马各 验马佥 骑马奇 骗马扁 骼骨各 魂云鬼 鲍鱼包 鲜鱼羊 鲤鱼里 鲸鱼京 鳄鱼咢 鸡又鸟 "
    u"鸣口鸟 鸥区鸟 鸦牙鸟 鸭甲鸟 鸽合鸟 鹅我鸟 鹏月鸟 黔黑今 默黑犬 鼾鼻干 龄齿令 ";

// A row here is a character, one part and a space: 刘 gives 文. Each entry must be a single UTF-16
// unit, because a surrogate pair would shift the row.
constexpr std::u16string_view LeftComponentPairs =
    u"乱舌 乳孚 刊干 刎勿 刑开 划戈 列歹 刘文 则贝 刚冈 创仓 判半 刨包 利禾 别另 刮舌 到至 刹杀 "
    u"刻亥 刽会 剁朵 剂齐 剃弟 削肖 剌束 剜宛 剥录 剧居 剩乘 割害 剽票 剿巢 卦圭 却去 叫口 场土 "
    u"块土 培土 妇女 姬女 嫡女 孔子 孜子 峻山 巧工 幅巾 引弓 弘弓 形开 彤丹 彩采 彬林 攻工 放方 "
    u"政正 故古 效交 敌舌 敏每 救求 教孝 敞尚 敦享 敬苟 数娄 敲高 於方 施方 旋方 族方 服月 杉木 "
    u"枚木 检木 殓歹 炯火 牧牛 玫王 琐王 畅申 眈目 碍石 碟石 私禾 竣立 缺缶 羯羊 耶耳 耽耳 肠月 "
    u"肺月 胗月 胫月 致至 船舟 蝠虫 蝶虫 觞角 解角 败贝 贮贝 赔贝 赦赤 赧赤 轻车 辐车 辑车 邓又 "
    u"邢开 邪牙 邬乌 邮由 邯甘 邰台 邱丘 邵召 邸氐 邹刍 邻令 郁有 郅至 郊交 郐会 郑关 郛孚 郝赤 "
    u"郡君 郦丽 郭享 郸单 都者 醅酉 醪酉 雅牙 雌此 雏刍 雕周 鞠革 鲅鱼 鳏鱼 鳐鱼 麟鹿 ";

// The tables are looked up separately and may share characters. 吃 gives 口 and 乞 in LeftRightParts
// and 乞 here, so a change to one table does not reach the other.
constexpr std::u16string_view RightComponentPairs =
    u"亿乙 什十 仁二 仅又 仇九 仍乃 仔子 他也 仗丈 付寸 仙山 代弋 仪义 们门 件牛 价介 任壬 份分 "
    u"仿方 伍五 伏犬 伐戈 休木 优尤 伙火 伟韦 传专 伦仑 伯白 估古 伴半 伸申 似以 但旦 位立 住主 "
    u"体本 何可 佛弗 作乍 你尔 佣用 佳圭 使吏 例列 供共 依衣 侦贞 侧则 侨乔 便更 促足 俄我 俗谷 "
    u"保呆 信言 俩两 俱具 倒到 借昔 倡昌 债责 值直 倾顷 假叚 偏扁 做故 停亭 健建 偷俞 傍旁 储诸 "
    u"催崔 像象 僧曾 冰水 冲中 决夬 况兄 冷令 冻东 净争 准隹 凉京 减咸 凑奏 凝疑 化匕 吃乞 吗马 "
    u"吧巴 听斤 呀牙 呢尼 味未 哈合 响向 哪那 唱昌 啊阿 彻切 彼皮 往主 征正 待寺 很艮 律聿 徐余 "
    u"徒走 循盾 忆乙 忙亡 忧尤 快夬 怀不 怕白 怜令 性生 怪圣 恢灰 恨艮 恰合 悄肖 悔每 悟吾 悦兑 "
    u"情青 惊京 惜昔 惨参 惯贯 愉俞 愧鬼 慌荒 慢曼 憾感 懂董 懒赖 扑卜 打丁 扔乃 托乇 扣口 执丸 "
    u"扩广 扮分 扰尤 扶夫 批比 找戈 技支 抄少 把巴 抓爪 投殳 抗亢 折斤 抢仓 护户 披皮 抬台 抱包 "
    u"押甲 抽由 担旦 拆斥 拉立 拍白 拒巨 拔犮 招召 拥用 拦兰 拨发 括舌 拼并 拾合 持寺 挂圭 指旨 "
    u"按安 挑兆 挡当 挤齐 挥军 振辰 挺廷 挽免 捉足 捕甫 损员 换奂 捧奉 据居 授受 掉卓 排非 接妾 "
    u"控空 推隹 掩奄 措昔 描苗 提是 握屋 援爰 搞高 搬般 摆罢 摸莫 撞童 播番 操喿 擦察 次欠 汁十 "
    u"汉又 汗干 江工 池也 汪王 汽气 沙少 沟勾 沫末 河可 油由 治台 沾占 泊白 法去 泛乏 泡包 波皮 "
    u"泣立 泥尼 注主 泪目 泳永 洁吉 洋羊 洒西 洗先 洞同 洪共 洲州 活舌 浅戋 浇尧 测则 济齐 浑军 "
    u"浓农 浙折 浩告 浪良 浮孚 浴谷 海每 涂余 消肖 涉步 涛寿 润闰 涨张 液夜 淋林 淡炎 混昆 清青 "
    u"渐斩 渔鱼 渡度 港巷 湖胡 湾弯 源原 滑骨 滩难 漂票 演寅 漫曼 潮朝 澡喿 犹尤 狂王 狐瓜 狗句 "
    u"狠艮 独虫 狭夹 狮师 狼良 猎昔 猛孟 猜青 猪者 猫苗 猴侯 社土 祈斤 祖且 祝兄 神申 祥羊 福畐 "
    u"红工 约勺 级及 纪己 纯屯 纱少 纲冈 纳内 纵从 纷分 纸氏 纹文 纺方 线戋 组且 细田 织只 终冬 "
    u"绍召 结吉 绕尧 绘会 给合 络各 绝色 统充 绩责 绪者 续卖 维隹 综宗 绿录 缓爰 编扁 缩宿 行亍 "
    u"补卜 衬寸 袍包 袖由 袜末 被皮 裕谷 裙君 裤库 裸果 视见 计十 订丁 认人 讨寸 让上 训川 议义 "
    u"记己 讲井 许午 论仑 设殳 访方 证正 评平 识只 诉斥 词司 试式 诗寺 诚成 话舌 询旬 该亥 详羊 "
    u"语吾 误吴 说兑 请青 诸者 诺若 读卖 课果 谁隹 调周 谅京 谈炎 谊宜 谋某 谓胃 谜迷 谢射 谦兼 "
    u"谱普 酒酉 针十 钉丁 钓勺 钞少 钟中 钢冈 钱戋 钻占 铁失 铃令 铜同 铝吕 银艮 铺甫 链连 销肖 "
    u"锐兑 错昔 锡易 锦帛 键建 锻段 镇真 镜竟 队人 防方 阳日 阴月 阵车 阶介 阻且 阿可 附付 际示 "
    u"陈东 陌百 限艮 陕夹 陡走 院完 除余 险佥 隐急 障章 饥几 饭反 饮欠 饱包 饶尧 饺交 饼并 饿我 "
    u"馆官 馒曼 ";

// The tail can be split further by another lookup: 湖 gives 胡 here, and LeftRightParts divides 胡
// into 古 and 月.
constexpr std::u16string_view ThreePartPairs =
    u"例列 侧则 倒到 做故 健建 吼孔 哪那 啊阿 娜那 恻则 挪那 掛卦 搬般 摊难 枴加 树对 概既 橄敢 "
    u"测则 涨张 淋林 渐斩 湖胡 溉既 滩难 潮朝 猴侯 琳林 糊胡 缎段 翔羽 翻羽 蝴胡 褂卦 谢射 键建 "
    u"锻段 ";

// Row sizes count the closing space, so a pair row takes three units and a triple row four.
constexpr size_t kPairRow = 3;
constexpr size_t kTripleRow = 4;

constexpr bool IsWellFormed(std::u16string_view table, size_t rowSize) {
  if (table.size() % rowSize != 0) return false;
  for (size_t row = 0; row < table.size(); row += rowSize) {
    // The space shows that the rows are still aligned. A unit missing in one row and a surplus one
    // in a later row would leave the total size right, but not the spaces between.
    if (table[row + rowSize - 1] != u' ') return false;
    // The halving search misses rows that are out of order. Equal neighbours pass, and the search
    // then finds the first of them.
    if (row > 0 && table[row - rowSize] > table[row]) return false;
  }
  return true;
}

// A new table needs its own assertion here, with the row size that its lookup uses, or a slip in
// its text would show only as failed lookups.
static_assert(IsWellFormed(LeftRightParts, kTripleRow));
static_assert(IsWellFormed(LeftComponentPairs, kPairRow));
static_assert(IsWellFormed(RightComponentPairs, kPairRow));
static_assert(IsWellFormed(ThreePartPairs, kPairRow));

// The parts in the first row of `code`; empty when it has none.
std::u16string_view PartsOf(char16_t code, std::u16string_view table, size_t rowSize) {
  // The bounds are row numbers, not units, and `high` is exclusive. The loop ends with `low` at
  // the first row whose character is not below `code`.
  size_t low = 0;
  size_t high = table.size() / rowSize;
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (table[middle * rowSize] < code) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // For a code above the last row, `low` is the number of rows and substr starts exactly at the
  // end, which gives an empty view and does not throw. For a code that falls between two rows this
  // is the next larger one, and the comparison below turns it away.
  const std::u16string_view row = table.substr(low * rowSize, rowSize - 1);
  return row.starts_with(code) ? row.substr(1) : std::u16string_view();
}

std::optional<char16_t> PartOf(char16_t code, std::u16string_view table) {
  const std::u16string_view parts = PartsOf(code, table, kPairRow);
  if (parts.empty()) return std::nullopt;
  // The view holds exactly one unit, as a pair row has one part.
  return parts[0];
}

}  // namespace

std::optional<LeftAndRight> FindLeftRightParts(char16_t code) {
  const std::u16string_view parts = PartsOf(code, LeftRightParts, kTripleRow);
  if (parts.empty()) return std::nullopt;
  // The parts stand in writing order, left before right: 树 gives 木 and 对.
  return LeftAndRight{parts[0], parts[1]};
}

std::optional<char16_t> FindLeftComponent(char16_t code) {
  return PartOf(code, LeftComponentPairs);
}

std::optional<char16_t> FindRightComponent(char16_t code) {
  return PartOf(code, RightComponentPairs);
}

// For 树 this gives 对, the middle and right parts taken together.
std::optional<char16_t> FindThreePartTail(char16_t code) { return PartOf(code, ThreePartPairs); }

// The extern declarations in the header give these constants external linkage; without one, a
// constexpr variable stays private to this source file. Simplified and traditional forms need
// entries of their own, as with 惨 and 慘.
constexpr std::u16string_view HeartLeftChars =
    u"忆忏忙忧快忬怀怅怔怕怖怜怡性怩怪怯怵恍恒恤恨恸悄悅悍悔悖悚悟悦悴悵惊惜惟惦惧惨惭"
    u"惮惴惶愉愐愜愣愧愵慌慘慚";

constexpr std::u16string_view WaterLeftChars =
    u"梁汀汁汇汉汐汔汕汗汛汜汝江池污汤汪汰汲汶汽汾沃沆沈沉沐沙沟没沣沥沦沧沪沫沮沱河油"
    u"治沼沽沾沿泄泊法泛波泣泥注泪泯泱泳泸泻泼泽洁洄洋洌洒洗洛洞津洪洲洳活洼洽派流浃浅"
    u"浇浊测济浏浑浒浓浙浜浣浦浩浪浮浴海浸涂消涉涌涎涓涕涛涝涞涟涡涣涤润涧涨涩涪涮涯液"
    u"涵涸涿淀淄淇淋淑淘淡淫淮深淳混淹添清渊渍渐渔渝渡渤渥温渭港渴游渺湃湖湘湛湮湾湿溃"
    u"溅溉溏源溢溪溯溶溺滂滋滑滔滚滞满滥滨滩滴漂漆漏演漫漱漾潇潋潘潜潦潮澄澈澎澜澡澳激";

// Heart and four-dot bottoms share this set, so finding 忘 or 热 in it does not tell which of the
// two the character has.
constexpr std::u16string_view BottomDotsChars =
    u"炶忌忍忐忑志忘忠念忽忿态怂怒急怨总意思恁恋恐恕恙恭息恳恶恿悉悠患您悬悲惑惩想惹愁"
    u"愈愚感愿慈慕慧慰杰烈热烹焦然煎煞煦照煮只";

// The order is not by code, as 东 after 怀 shows, and no assertion covers it. A halving search such
// as the one in PartsOf would miss members here.
constexpr std::u16string_view LowerDotChars =
    u"心必怀东乐亲仆以办孙小扑示系外你下不京头杀杯补褂卦协外亦练炼拣秹苏处除玉余条";

// The sets overlap: 忧 is here and in HeartLeftChars, so membership in one does not rule out
// another.
constexpr std::u16string_view UpperRightDotChars =
    u"我求书术式试犬伏球发拔拨泼忧优尤犹扰试献默代捕哺辅甫袱就武龙拢陇珑";

// The bare radical 门 is a member too, but its traditional form 門 is not.
constexpr std::u16string_view DoorRadicalChars =
    u"门闩闪闫闭问闯闰闲间闵闷闸闹闺闻闽阀阁阅阎阐阔阙";

}  // namespace HWR::cjk
